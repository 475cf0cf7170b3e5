// Requests from other processes: what is read from their bytes, and what
// is refused.

#include "engine/core/engine_request.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor {
namespace {

// Hands the parser a byte count, not a unit count: each char16_t is two bytes, so "status" (6
// units) goes in as 12 bytes, just as a copied buffer from another process would.
EngineRequest Parse(const std::u16string& text) {
  return ParseEngineRequest(text.data(), text.size() * sizeof(char16_t));
}

// Each accepted code sits next to a refused neighbour (19 and 20, 101 and 100, 599 and 600), so
// the table's edges are pinned exactly. Refused texts must come back with command 0, not with
// whatever number was read.
TEST(EngineRequest, CommandsAndStatus) {
  struct Case {
    std::u16string text;
    EngineRequestKind kind;
    std::uint32_t command;
  };
  // Leading zeros are read as a number ("005" gives 5). Trailing NULs are dropped, but a NUL
  // followed by more text makes the whole request invalid.
  const Case cases[] = {
      {u"command 1", EngineRequestKind::kCommand, 1},
      {u"command 19", EngineRequestKind::kCommand, 19},
      {u"command 101", EngineRequestKind::kCommand, 101},
      {u"command 199", EngineRequestKind::kCommand, 199},
      {u"command 301", EngineRequestKind::kCommand, 301},
      {u"command 599", EngineRequestKind::kCommand, 599},
      {u"command 005", EngineRequestKind::kCommand, 5},
      {std::u16string(u"command 7\0\0", 11), EngineRequestKind::kCommand, 7},  // C strings' NULs
      {u"status", EngineRequestKind::kStatus, 0},
      // Not commands of the table.
      {u"command 0", EngineRequestKind::kInvalid, 0},
      {u"command 20", EngineRequestKind::kInvalid, 0},
      {u"command 100", EngineRequestKind::kInvalid, 0},
      {u"command 200", EngineRequestKind::kInvalid, 0},
      {u"command 300", EngineRequestKind::kInvalid, 0},
      {u"command 400", EngineRequestKind::kInvalid, 0},
      {u"command 500", EngineRequestKind::kInvalid, 0},
      {u"command 600", EngineRequestKind::kInvalid, 0},
      {u"command 4294967301", EngineRequestKind::kInvalid, 0},  // 5 beyond 32 bits
      // Not the forms.
      {u"command", EngineRequestKind::kInvalid, 0},
      {u"command ", EngineRequestKind::kInvalid, 0},
      {u"command -5", EngineRequestKind::kInvalid, 0},
      {u"command 5 ", EngineRequestKind::kInvalid, 0},
      {u"command  5", EngineRequestKind::kInvalid, 0},
      {u"Command 5", EngineRequestKind::kInvalid, 0},
      {u"command \uFF15", EngineRequestKind::kInvalid, 0},  // a full-width digit
      {std::u16string(u"command 5\0x", 11), EngineRequestKind::kInvalid, 0},
      {u"status ", EngineRequestKind::kInvalid, 0},
      {u"say", EngineRequestKind::kInvalid, 0},
      {u"say ", EngineRequestKind::kInvalid, 0},
      {u"Say hello", EngineRequestKind::kInvalid, 0},
      {u"", EngineRequestKind::kInvalid, 0},
  };
  for (const Case& c : cases) {
    // Each UTF-16 unit is narrowed to char only for the failure message, so non-ASCII cases such
    // as the full-width digit show mangled in the trace, not in the check.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    const EngineRequest r = Parse(c.text);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.command, c.command);
    // An error text is set exactly when the request is refused, and is empty for every accepted
    // one.
    EXPECT_EQ(r.error.empty(), c.kind != EngineRequestKind::kInvalid);
  }
}

// Five bytes cannot be whole UTF-16 units, so they are refused. The long text is "command 5"
// followed by kMaxRequestUnits NULs: it is refused even though a few trailing NULs are accepted,
// so the length limit counts the padding too.
TEST(EngineRequest, BytesThatAreNoTextAreRefused) {
  EXPECT_EQ(ParseEngineRequest(nullptr, 0).kind, EngineRequestKind::kInvalid);
  const char odd[] = "s\0t\0a";
  EXPECT_EQ(ParseEngineRequest(odd, 5).kind, EngineRequestKind::kInvalid);
  const std::u16string longText = u"command 5" + std::u16string(kMaxRequestUnits, u'\0');
  EXPECT_EQ(Parse(longText).kind, EngineRequestKind::kInvalid);
  EXPECT_EQ(Parse(u"command 20").error, "20 is no engine command");
}

// Texts built by the request builders must parse back to the same kind and code, including 342,
// which lies between the edges tested above.
TEST(EngineRequest, RequestTextsReadBack) {
  for (std::uint32_t code : {1u, 19u, 101u, 342u, 599u}) {
    const EngineRequest r = Parse(CommandRequestText(code));
    EXPECT_EQ(r.kind, EngineRequestKind::kCommand);
    EXPECT_EQ(r.command, code);
  }
  EXPECT_EQ(Parse(StatusRequestText()).kind, EngineRequestKind::kStatus);
  // What is said comes back as it was sent: spaces, line feeds, any script.
  for (const std::u16string text : {u"a", u" zażółć  gęślą\njaźń ", u"\u6F22\u5B57"}) {
    const EngineRequest r = Parse(SayRequestText(text));
    EXPECT_EQ(r.kind, EngineRequestKind::kSay);
    EXPECT_EQ(r.text, text);
  }
}

}  // namespace
}  // namespace velmor
