#include "kit/tclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringDecoder>
#include <algorithm>

namespace kit {

namespace {

QClipboard* Clipboard() {
    return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

QString TextFromBytes(const std::string& text) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 128; });
    if (ascii)
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError())
        return decoded;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void TClipBoard::Clear() {
    if (QClipboard* clipboard = Clipboard())
        clipboard->clear();
}

bool TClipBoard::SetText(const std::string& text) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(TextFromBytes(text));
    return true;
}

std::string TClipBoard::GetText() const {
    QClipboard* clipboard = Clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

} // namespace kit
