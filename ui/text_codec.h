#pragma once
// The one pair of conversions between the core's Windows-1252 texts and Qt's
// strings, and between core paths (local 8-bit bytes) and Qt's file names.

#include <QString>
#include <string>

namespace ctimer::ui {

QString FromCp1252(const std::string& text);
std::string ToCp1252(const QString& text);

QString FromPath(const std::string& path);
std::string ToPath(const QString& path);

}  // namespace ctimer::ui
