#pragma once

// velmor-check xac-report / xac-calibrate: the adaptive controller's report
// parser and calibration, for checking a capture of reports by hand.

#include <string>
#include <vector>

namespace velmor::check {

// `args` start with the command's name.
int RunXacReport(const std::vector<std::string>& args, std::string& out, std::string& err);
int RunXacCalibrate(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace velmor::check
