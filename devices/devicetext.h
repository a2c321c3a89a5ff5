#pragma once
// The identity texts (model name, serial) an interface sends are coded one character per byte
// as two-digit packed decimal numbers; bytes outside the table carry nothing.

#include <QByteArray>
#include <QString>

QString DeviceTextFromCodes(const quint8* codes, int count);
// The reverse, for the simulated interfaces: characters outside the table are left out and
// the codes padded with zero bytes to the given size.
QByteArray DeviceCodesFromText(const QString& text, int size);
