#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vexkor {

// Windows-1252 both ways. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control characters of the same number, so every byte
// 1-255 survives a decode and encode unchanged.
QString decodeCp1252(QByteArrayView bytes);
QByteArray encodeCp1252(const QString& text);
void appendCp1252(QByteArray& out, QStringView text);
// The text encoded into dest, one byte a character; returns the end.
char* writeCp1252(char* dest, QStringView text);
// Every character has a byte in Windows-1252 (encodeCp1252 would write no "?").
bool fitsCp1252(QStringView text);

} // namespace vexkor
