/*
 * Runs the generate subcommand. It reads a key list file whole and passes it to
 * keylist::GenerateWheels with default options, so the phrases are not checked against any
 * vocabulary. The wheel file goes to out, while what was left out and the field and wheel counts
 * go to err.
 */
#include "tools/velmor-check/generate_check.h"

#include <fstream>
#include <iterator>

#include "engine/core/path_text.h"
#include "engine/core/text.h"
#include "tools/keylist/key_list_generator.h"

namespace velmor::check {

namespace {

// Writes nothing for an empty list; otherwise a heading with the item count, then one indented
// line per item.
void List(std::string& err, const char* what, const std::vector<std::string>& items) {
  if (items.empty()) return;
  err += what + std::string(" (") + std::to_string(items.size()) + "):\n";
  for (const std::string& item : items) err += "  " + item + "\n";
}

}  // namespace

int RunGenerate(const std::vector<std::string>& args, std::string& out, std::string& err) {
  // Exactly one argument must follow "generate", and one that starts with '-' is refused so an
  // option is never opened as a file.
  if (args.size() != 2 || args[1].empty() || args[1][0] == '-') {
    err += "usage: velmor-check generate KEY_LIST_FILE\n";
    return 2;
  }
  const std::filesystem::path path(Utf8ToWide(args[1]));
  // Binary mode passes the bytes on as they are, byte-order mark and line endings included, for
  // the parser to handle.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err += "velmor-check: cannot read " + PathToUtf8(path) + "\n";
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const keylist::GeneratedWheels result = keylist::GenerateWheels(text);
  List(err, "lines not understood", result.skipped);
  List(err, "actions bound twice (the first kept)", result.duplicates);
  List(err, "fields without a voice phrase", result.withoutPhrase);
  if (result.json.empty()) {
    err += "velmor-check: no key binding found in " + PathToUtf8(path) + "\n";
    return 2;
  }
  out += result.json;
  err += std::to_string(result.fields) + " fields in " + std::to_string(result.wheels) +
         (result.wheels == 1 ? " wheel\n" : " wheels\n");
  // Any skipped line, duplicate action or field without a phrase makes the exit status 1, even
  // though the wheel file was written.
  const bool lost =
      !result.skipped.empty() || !result.duplicates.empty() || !result.withoutPhrase.empty();
  return lost ? 1 : 0;
}

}  // namespace velmor::check
