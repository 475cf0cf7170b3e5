/*
 * Builds each test's engine in a fresh folder holding the given config.json; teardown stops it,
 * waits for running fields, detaches its event sink from the fake backend, then destroys it.
 */
#include "support/test_engine.h"

namespace velmor::test {

OwnEngine::OwnEngine(const std::string& config) {
  dir_.Write("config.json", config);
  engine_ = std::make_unique<Engine>(platform::fake::Clock(), dir_.path());
  engine_->Start();
}

OwnEngine::~OwnEngine() {
  engine_->Stop();
  // A field still running sleeps on the fake clock: it ends at once.
  engine_->Steps().WaitForFieldsIdle(10000);
  platform::fake::ForgetSink(&engine_->Events());
  engine_.reset();
}

void EngineFixture::StartEngine(const std::string& config) {
  // The previous engine is torn down before fake::Reset; startup events are pumped and then
  // cleared, so each test begins with none.
  engine_.reset();
  platform::fake::Reset();
  engine_ = std::make_unique<OwnEngine>(config);
  platform::fake::PumpMessages();
  platform::fake::ClearEvents();
}

void EngineFixture::ReloadMapRules() {
  engine().Mapping().LoadMapRules(engine().Directory());
  engine().Mapping().UpdateCapture();
}

void EngineFixture::ReloadDevRules() {
  engine().Mapping().LoadDeviceRules(engine().Directory());
}

}  // namespace velmor::test
