#pragma once

#include <QString>

namespace velmor::gui {

// Compares two version texts the way appcast feeds expect: each text is cut
// into runs of digits (compared as numbers, so "1.10" > "1.9"), runs of
// other letters (compared as text) and separators ('.', '-', '_', '+',
// spaces). At the first difference:
//   number vs number, text vs text: their order;
//   text vs number or separator: the text loses ("1.0b1" < "1.0.1");
//   number vs separator: the number wins.
// When one text runs out first, the rest of the longer one decides: letters
// there mark a pre-release ("1.0b2" < "1.0", "1.0-beta" < "1.0"), zeros add
// nothing ("1.0" == "1.0.0"), any other number makes it newer.
// Returns <0 when a is older than b, 0 when equal, >0 when newer.
int CompareVersions(const QString& a, const QString& b);

}  // namespace velmor::gui
