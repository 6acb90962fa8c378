/*
 * Converts between QString and the core's std::string forms: Windows-1252 for texts, and QFile's
 * file-name encoding for paths.
 */
#include "ui/text_codec.h"

#include <QFile>

#include "core/codepage.h"

namespace ctimer::ui {

QString FromCp1252(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace ctimer::ui
