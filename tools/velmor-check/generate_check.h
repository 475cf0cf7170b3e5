#pragma once

// velmor-check generate FILE: the offline wheel generator on a key list,
// the wheel file to `out`, what was left out to `err`.

#include <string>
#include <vector>

namespace velmor::check {

// `args` start with "generate". Exit status: 0 every line with text became a
// field, 1 some were left out (or a phrase shortened), 2 the file could not
// be read or nothing in it was understood.
int RunGenerate(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace velmor::check
