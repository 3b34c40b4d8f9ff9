#pragma once
#include <QWidget>
#include <optional>
#include <string>

namespace kit {

class TFont;

// The kit's label: left-aligned text in pixels of its parent, transparent (the parent shows
// around the text) or on its own background. With no size it is as wide as its text in its
// font and as high as the font's character height per line.
class TSay : public QWidget {
    Q_OBJECT
public:
    // `font` may be nullptr: the parent's font. "\r\n" in the text starts a new line.
    TSay(QWidget* parent, int top, int left, const std::string& text, const TFont* font,
         int width = 0, int height = 0);

    // Text colour and, when given, background colour (colour numbers 0x00BBGGRR).
    void SetColor(long text, std::optional<long> back = std::nullopt);
    void SetTransparent(bool on);
    bool IsTransparent() const { return transparent_; }
    void SetText(const std::string& text);
    std::string GetText() const { return text_.toStdString(); }

    // The size of a text in a font when a label is given none.
    static QSize TextSize(const QString& text, const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    long clrText_ = 0;
    std::optional<long> clrBack_;
    bool transparent_ = false;
    bool wrap_ = false;
};

} // namespace kit
