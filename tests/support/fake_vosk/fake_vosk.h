#pragma once

// The fake recogniser's exports (see fake_vosk.cpp). In-process builds
// reach them directly; the shared build exports them by name.

#if defined(FAKE_VOSK_IN_PROCESS)
#define FAKE_VOSK_API
#elif defined(_WIN32)
#define FAKE_VOSK_API __declspec(dllexport)
#else
#define FAKE_VOSK_API __attribute__((visibility("default")))
#endif

// What a scripted fault throws in-process.
struct FakeVoskFault {};

extern "C" {
FAKE_VOSK_API void vosk_set_log_level(int level);
FAKE_VOSK_API void* vosk_model_new(const char* path);
FAKE_VOSK_API void vosk_model_free(void* model);
FAKE_VOSK_API int vosk_model_find_word(void* model, const char* word);
FAKE_VOSK_API void* vosk_recognizer_new_grm(void* model, float rate, const char* grammar);
FAKE_VOSK_API void vosk_recognizer_set_grm(void* recognizer, const char* grammar);
FAKE_VOSK_API void vosk_recognizer_set_words(void* recognizer, int words);
FAKE_VOSK_API int vosk_recognizer_accept_waveform(void* recognizer, const char* data, int length);
FAKE_VOSK_API const char* vosk_recognizer_result(void* recognizer);
FAKE_VOSK_API void vosk_recognizer_free(void* recognizer);
}

#if defined(FAKE_VOSK_IN_PROCESS) && defined(__cplusplus)
#include <string>

// The in-process fake's functions by name, as a test registers them for the
// fake platform's library loader.
inline void* FakeVoskSymbol(const char* name) {
  const std::string n = name;
#define FAKE_VOSK_SYMBOL(fn) \
  if (n == #fn) return reinterpret_cast<void*>(&fn);
  FAKE_VOSK_SYMBOL(vosk_set_log_level)
  FAKE_VOSK_SYMBOL(vosk_model_new)
  FAKE_VOSK_SYMBOL(vosk_model_free)
  FAKE_VOSK_SYMBOL(vosk_model_find_word)
  FAKE_VOSK_SYMBOL(vosk_recognizer_new_grm)
  FAKE_VOSK_SYMBOL(vosk_recognizer_set_grm)
  FAKE_VOSK_SYMBOL(vosk_recognizer_set_words)
  FAKE_VOSK_SYMBOL(vosk_recognizer_accept_waveform)
  FAKE_VOSK_SYMBOL(vosk_recognizer_result)
  FAKE_VOSK_SYMBOL(vosk_recognizer_free)
#undef FAKE_VOSK_SYMBOL
  return nullptr;
}
#endif
