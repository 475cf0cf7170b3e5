// A stand-in for the Piper program with its command line: `piper -m MODEL
// -f OUT.wav`, the text on standard input. What it does is written in the
// model file:
//   "speak" (or empty)  writes OUT.wav, a 16 kHz mono 16-bit tone of 100 ms
//                       plus 10 ms a byte of text, and OUT.wav.text with
//                       the text it read
//   "hang"              writes OUT.wav.pid with its process id and never ends
//   "fail"              ends with status 1 and writes nothing
// A command line it does not know ends it with status 2.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#ifdef _WIN32
#include <process.h>
#define VELMOR_GETPID _getpid
#else
#include <unistd.h>
#define VELMOR_GETPID getpid
#endif

namespace {

void Le(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

int main(int argc, char** argv) {
  std::string model, output;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "-m")
      model = argv[i + 1];
    else if (opt == "-f")
      output = argv[i + 1];
    else
      return 2;
  }
  if (model.empty() || output.empty() || argc % 2 == 0) return 2;
  std::ifstream m(model, std::ios::binary);
  std::string mode((std::istreambuf_iterator<char>(m)), std::istreambuf_iterator<char>());
  while (!mode.empty() && (mode.back() == '\n' || mode.back() == '\r')) mode.pop_back();

  if (mode == "hang") {
    std::ofstream(output + ".pid") << VELMOR_GETPID() << "\n";
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  if (mode == "fail") return 1;

  const std::string text((std::istreambuf_iterator<char>(std::cin)),
                         std::istreambuf_iterator<char>());
  std::ofstream(output + ".text", std::ios::binary) << text;
  const std::uint32_t rate = 16000;
  const std::uint32_t samples = rate / 10 + static_cast<std::uint32_t>(text.size()) * rate / 100;
  std::ofstream out(output, std::ios::binary);
  out << "RIFF";
  Le(out, 36 + samples * 2, 4);
  out << "WAVEfmt ";
  Le(out, 16, 4);
  Le(out, 1, 2);
  Le(out, 1, 2);
  Le(out, rate, 4);
  Le(out, rate * 2, 4);
  Le(out, 2, 2);
  Le(out, 16, 2);
  out << "data";
  Le(out, samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double v = 8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
    Le(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)) & 0xFFFF, 2);
  }
  return 0;
}
