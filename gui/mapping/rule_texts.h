#pragma once

// Texts shared by every mapping screen: how a rule's source, gesture, scope
// and target are named to the user, and the lists the screens offer.

#include <QString>
#include <QStringList>

namespace velmor::gui {

// How a source is pressed: 0 single, 1 double, 2 held.
enum RuleGesture : int { kGestureSingle = 0, kGestureDouble = 1, kGestureHold = 2 };

// A source key ("f5 x2", "btn3 hold") taken apart into the bare source and
// its gesture.
struct SplitSource {
  QString source;
  int gesture = kGestureSingle;
};
SplitSource SplitGesture(const QString& sourceKey);

// The gesture's suffix in the rule files (" x2", " hold"), after a source
// on screen (" ×2", " przytrzymany") and its entry in a gesture list.
QString GestureFileSuffix(int gesture);
QString GestureDisplaySuffix(int gesture);
QString GestureComboLabel(int gesture);

// The GUI's key of a device: "xac" and "global" as they are, an identifier
// with "vid_" and "pid_" shortened to "vid_xxxx&pid_xxxx", anything else
// whole.
QString GuiDeviceKey(const QString& identifier);

// The kind of device a source belongs to.
enum SourceKind : int { kSourceMouse = 1, kSourcePad = 2, kSourceKeyboard = 3 };
int GuiSourceKind(const QString& source);
// "lsl" ... "rsd": a direction of the left or right stick.
bool IsStickDirection(const QString& source);
// A stick direction or a numbered pad button ("btn5"): these exist only on
// one specific pad.
bool IsStickOrNumbered(const QString& source);

// The 73 key names the mapping screens list as sources and targets.
const QStringList& CommonKeyNames();
// What a button may be replaced by: the common keys, the virtual pad's
// buttons, "wheel", "kierownica" and "off".
const QStringList& RuleTargetNames();
// The pad buttons in the order of their numbers: btn1 is "a", btn16 "rt".
const QStringList& PadButtonOrder();

// One line of the engine's device list.
struct DeviceLine {
  QString identifier;
  QString name;
  QString kind;  // "mouse", "kbd", "pad" or "global"
};
QList<DeviceLine> ParseDeviceList(const QString& text);

// The user-facing name of a rule source ("lmb", "pad:a", "btn3", "f5", ...)
// for the device key ("global", "xac" or a device's own key). The source is
// compared trimmed and lower-cased.
QString SourceDisplayName(const QString& deviceKey, const QString& source);

// Which devices a rule applies to ("Wszystkie myszy", "XAC", a device's
// name); `deviceList` is the engine's device list, for the names.
QString ScopeLabel(const QString& deviceKey, const QString& source, const QString& deviceList);

// A rule as one line: scope, source and gesture ("Wszystkie myszy:Lewy
// przycisk ×2").
QString RuleLabel(const QString& deviceKey, const QString& sourceKey, const QString& deviceList);

}  // namespace velmor::gui
