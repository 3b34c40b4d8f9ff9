/*
 * Puts plain text on the system clipboard and reads it back as UTF-8. Clear and SetText reach the
 * clipboard through WritableClipboard, so one file-wide flag stops both, while GetText and
 * HoldsText go to Clipboard directly and still work then. TextFromBytes serves SetText and
 * HoldsText alike, so both read the same bytes as the same characters.
 */
#include "kit/tclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringDecoder>
#include <algorithm>

namespace kit {

namespace {

bool refused = false;

QClipboard* Clipboard() {
    return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

// The clipboard that takes changes now: none while it is refused.
QClipboard* WritableClipboard() {
    return refused ? nullptr : Clipboard();
}

QString TextFromBytes(const std::string& text) {
    // Where char is signed, bytes from 128 up are negative and would pass the comparison without
    // the cast.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 128; });
    if (ascii)
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call. The single byte 0xE9 fails so, and becomes the one character U+00E9 below.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError())
        return decoded;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void SetClipboardRefused(bool value) {
    refused = value;
}

void TClipBoard::Clear() {
    if (QClipboard* clipboard = WritableClipboard())
        clipboard->clear();
}

bool TClipBoard::SetText(const std::string& text) {
    QClipboard* clipboard = WritableClipboard();
    if (!clipboard)
        return false;
    clipboard->setText(TextFromBytes(text));
    return true;
}

std::string TClipBoard::GetText() const {
    QClipboard* clipboard = Clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

bool TClipBoard::HoldsText(const std::string& text) const {
    QClipboard* clipboard = Clipboard();
    return clipboard != nullptr && clipboard->text() == TextFromBytes(text);
}

} // namespace kit
