#pragma once

// Stands in for the engine under the rule screens: hands out a device list
// of the test's own and records the reloads asked of it.

#include <QStringList>

#include "gui/mapping/rule_files.h"

struct RecordingRules : velmor::gui::RuleEngine {
  QString devices;
  QStringList reloads;  // "map" or "dev", in order
  QString inputDevices() override { return devices; }
  void reloadMapRules() override { reloads << QStringLiteral("map"); }
  void reloadDevRules() override { reloads << QStringLiteral("dev"); }
};
