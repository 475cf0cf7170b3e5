// A request another process sends: any bytes. A command read from it is
// one of the table's codes and its text reads back the same; a refusal
// always says why.

#include <cstddef>
#include <cstdint>

#include "engine/core/engine_request.h"

namespace {
void Require(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const velmor::EngineRequest r = velmor::ParseEngineRequest(size ? data : nullptr, size);
  switch (r.kind) {
    case velmor::EngineRequestKind::kCommand: {
      Require(velmor::IsEngineCommandCode(r.command));
      const std::u16string again = velmor::CommandRequestText(r.command);
      const velmor::EngineRequest back =
          velmor::ParseEngineRequest(again.data(), again.size() * sizeof(char16_t));
      Require(back.kind == velmor::EngineRequestKind::kCommand && back.command == r.command);
      break;
    }
    case velmor::EngineRequestKind::kStatus:
      Require(size >= 12);
      break;
    case velmor::EngineRequestKind::kSay: {
      Require(!r.text.empty());
      const std::u16string again = velmor::SayRequestText(r.text);
      const velmor::EngineRequest back =
          velmor::ParseEngineRequest(again.data(), again.size() * sizeof(char16_t));
      Require(back.kind == velmor::EngineRequestKind::kSay && back.text == r.text);
      break;
    }
    case velmor::EngineRequestKind::kInvalid:
      Require(!r.error.empty());
      break;
  }
  return 0;
}
