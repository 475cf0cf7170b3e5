/*
 * Loads the mapping rule files the way the engine does and replays a scripted series of key, mouse
 * and pad events through the engine's gesture table. Each press and release the table sends is
 * printed with its time. LoadRules fills LoadedRules from map.json and devmap.json, and TargetText
 * and GlobalSourceText give the display strings that check.cpp uses. SimulateGestures runs the
 * events in time order and fires the 25 ms timer ticks that fall between them.
 */
#include "tools/velmor-check/rules_check.h"

#include <cstdio>
#include <sstream>

#include "engine/core/json_reader.h"
#include "engine/core/text.h"
#include "engine/platform/modifier_keys.h"

namespace velmor::check {

namespace {

constexpr std::uint32_t kTick = 25;  // the engine's gesture timer

}  // namespace

// Each file is optional. When ReadRuleFile yields nothing, that file's present flag stays false
// and its rules stay empty. Global rules are applied one at a time with ApplyGlobalRule, so that
// function decides what a later rule for the same source does to an earlier one.
LoadedRules LoadRules(const std::filesystem::path& dir, LoadReport& report) {
  LoadedRules r;
  if (auto text = mapping::ReadRuleFile(dir / "map.json", "map.json", &report)) {
    r.mapPresent = true;
    for (const auto& rule : mapping::ReadGlobalRules(*text, &report))
      mapping::ApplyGlobalRule(r.global, rule.src, rule.target);
  }
  if (auto text = mapping::ReadRuleFile(dir / "devmap.json", "devmap.json", &report)) {
    r.devPresent = true;
    r.device = mapping::ReadDeviceRules(*text, &report);
  }
  return r;
}

// A sequence target shows only its step count, for example "steps (3)". Any other target shows its
// key name in quotes.
std::string TargetText(const KeySpec& k) {
  if (k.sequence) return "steps (" + std::to_string(k.sequence->size()) + ")";
  return "\"" + WideToUtf8(k.name) + "\"";
}

// The gesture bits are removed and the code bits kept. The pad flag is tested before the mouse
// flag, and anything else is a virtual key shown as, for example, "vk 0x41". A pad code with no
// name prints "pad:?".
std::string GlobalSourceText(std::uint32_t id) {
  const std::uint32_t code = mapping::WithoutGesture(id) & mapping::kSourceCodeBits;
  char buf[32];
  if (id & mapping::kSourcePad) {
    const char16_t* name = PadButtonName(code);
    return "pad:" + (name ? WideToUtf8(name) : std::string("?"));
  }
  if (id & mapping::kSourceMouse) return WideToUtf8(mapping::MouseSourceName(code));
  std::snprintf(buf, sizeof buf, "vk 0x%02X", static_cast<unsigned>(code));
  return buf;
}

// The script is split on whitespace. "@N" sets the current time to N ms, which may not go down or
// exceed 3600000. "down:SOURCE" or "up:SOURCE" adds an event at the current time. The whole script
// is checked before anything runs, so a bad token returns false with nothing added to out.
bool SimulateGestures(const mapping::GlobalRuleTable& rules, const mapping::GestureTiming& timing,
                      const std::string& script, std::string& out, std::string& err) {
  struct Event {
    std::uint32_t at;
    std::uint32_t code;
    bool down;
    std::string name;
  };
  std::vector<Event> events;
  std::istringstream in(script);
  std::string tok;
  std::uint32_t now = 0;
  while (in >> tok) {
    if (tok[0] == '@') {
      char* end = nullptr;
      const unsigned long t = std::strtoul(tok.c_str() + 1, &end, 10);
      // tok.size() < 2 catches a bare "@", for which strtoul reads nothing and returns 0. *end
      // rejects trailing characters, as in "@12ms".
      if (tok.size() < 2 || *end || t < now || t > 3600000) {
        err += "velmor-check: bad time " + tok + " (times rise, in ms)\n";
        return false;
      }
      now = static_cast<std::uint32_t>(t);
      continue;
    }
    const auto colon = tok.find(':');
    const std::string verb = tok.substr(0, colon);
    if (colon == std::string::npos || (verb != "down" && verb != "up")) {
      err += "velmor-check: bad event " + tok + " (down:SOURCE or up:SOURCE)\n";
      return false;
    }
    const auto id = mapping::ParseGlobalSource(Utf8ToWide(tok.substr(colon + 1)));
    // Only plain sources are accepted; a source text that already names a double or hold gesture
    // is refused.
    if (!id || mapping::GestureOf(*id) != mapping::Gesture::Single) {
      err += "velmor-check: " + tok.substr(colon + 1) + " is not a key, mouse or pad button\n";
      return false;
    }
    events.push_back({now, *id, verb == "down", tok.substr(colon + 1)});
  }

  mapping::GestureTable table;
  bool timerOn = false;
  std::uint32_t nextTick = 0;
  auto perform = [&](std::uint32_t at, const std::vector<mapping::GestureAction>& actions) {
    for (const auto& a : actions)
      out += "@" + std::to_string(at) + (a.down ? " press " : " release ") + TargetText(a.target) +
             "\n";
  };
  // Fires every pending tick up to and including time t, 25 ms apart. The timer stops as soon as
  // the table has no deadline left.
  auto runTicksUntil = [&](std::uint32_t t) {
    while (timerOn && nextTick <= t) {
      const std::uint32_t at = nextTick;
      auto r = table.Tick(at, timing);
      perform(at, r.actions);
      nextTick += kTick;
      if (!table.AnyDeadline()) timerOn = false;
    }
  };
  for (const auto& e : events) {
    // Ticks due before this event fire first, so timeouts and events are resolved in time order.
    runTicksUntil(e.at);
    mapping::RuleSet set;
    // A left or right Shift, Ctrl or Alt without rules of its own plays the
    // generic key's rules, as the engine does.
    std::uint32_t ruleCode = e.code;
    // Codes below kSourceMouse are keyboard virtual keys; only these get the generic-modifier
    // fallback and a replay key from their vk.
    if (e.code < mapping::kSourceMouse) {
      const std::uint16_t generic = platform::GenericModifierVk(static_cast<std::uint16_t>(e.code));
      auto has = [&](std::uint32_t code) {
        for (auto g : {mapping::Gesture::Single, mapping::Gesture::Double, mapping::Gesture::Hold})
          if (rules.count(mapping::WithGesture(code, g))) return true;
        return false;
      };
      if (generic != e.code && !has(e.code) && has(generic)) ruleCode = generic;
    }
    // Fills the single, double and hold slots from the rule table for ruleCode. A slot with no
    // rule keeps its default.
    auto copy = [&](mapping::Gesture g, KeySpec& slot) {
      auto it = rules.find(mapping::WithGesture(ruleCode, g));
      if (it != rules.end()) slot = it->second;
    };
    copy(mapping::Gesture::Single, set.single);
    copy(mapping::Gesture::Double, set.dbl);
    copy(mapping::Gesture::Hold, set.hold);
    // A source with no target in any slot is only reported as passed on and never reaches the
    // gesture table.
    if (!mapping::TargetSet(set.single) && !mapping::TargetSet(set.dbl) &&
        !mapping::TargetSet(set.hold)) {
      out += "@" + std::to_string(e.at) + " " + (e.down ? "down " : "up ") + e.name +
             ": no rule, passed on\n";
      continue;
    }
    // Keyboard sources get the key for their vk as replay, named after the script text when that
    // key has no name. Mouse sources resolve the script text instead, and pad sources keep the
    // default replay.
    if (e.code < mapping::kSourceMouse) {
      set.replay = KeyForVk(static_cast<std::uint16_t>(e.code));
      if (set.replay.name.empty()) set.replay.name = Utf8ToWide(e.name);
    } else if (e.code < mapping::kSourcePad) {
      set.replay = ResolveKeyName(Utf8ToWide(e.name));
    }
    char key[16];
    // The table keys its state by text. "g|" plus the full eight hex digits of the id gives each
    // global source its own entry in 10 characters, which fits the buffer.
    std::snprintf(key, sizeof key, "g|%08X", static_cast<unsigned>(e.code));
    auto r = table.Resolve(Utf8ToWide(key), set, e.down, e.at, timing);
    perform(e.at, r.actions);
    // The timer starts one tick after the first event that sets a deadline and keeps its phase
    // while it is already running.
    if (r.deadlineSet && !timerOn) {
      timerOn = true;
      nextTick = e.at + kTick;
    }
  }
  // Let every gesture under way run out.
  if (timerOn) runTicksUntil(now + 60000);
  return true;
}

}  // namespace velmor::check
