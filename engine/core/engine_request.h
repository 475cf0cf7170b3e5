#pragma once

// Requests other processes make of a running engine (velmor-engine
// --command N, --status, --say TEXT), each a line of UTF-16 text as the request
// channel carries it, with a text reply:
//
//   "command N"   run engine command N (1-19, 101-199, 301-399, 501-599)
//                 as a recognised voice command does; reply "ok"
//   "status"      reply: the gaze status, a line feed, the voice status
//                 with its phrase count
//   "say TEXT"    speak TEXT (not empty) as read-aloud does; reply "ok"
//
// Anything else is refused with a reply "refused: REASON". The channel
// itself (event_queue.h) only carries bytes; every check is here.

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmor {

// The codes of the engine commands table.
bool IsEngineCommandCode(std::uint64_t code);

enum class EngineRequestKind { kInvalid, kCommand, kStatus, kSay };

struct EngineRequest {
  EngineRequestKind kind = EngineRequestKind::kInvalid;
  std::uint32_t command = 0;  // kCommand
  std::u16string text;        // kSay
  std::string error;          // kInvalid: why, in English
};

// Reads the request bytes another process sent: UTF-16 units, trailing
// zero units removed, exactly one of the forms above.
EngineRequest ParseEngineRequest(const void* data, std::size_t bytes);

std::u16string CommandRequestText(std::uint32_t code);
std::u16string StatusRequestText();
std::u16string SayRequestText(const std::u16string& text);

inline constexpr char16_t kRequestOk[] = u"ok";
inline constexpr char16_t kRequestRefusedPrefix[] = u"refused: ";
// The most a request may hold, in UTF-16 units.
inline constexpr std::size_t kMaxRequestUnits = 4096;

}  // namespace velmor
