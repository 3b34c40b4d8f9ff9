#pragma once
#include <QBrush>

namespace kit {

// A solid brush of one colour number (0x00BBGGRR).
class TBrush {
public:
    explicit TBrush(long colour);

    long nColor() const { return colour_; }
    const QBrush& Brush() const { return brush_; }
    void End() {}

private:
    long colour_;
    QBrush brush_;
};

} // namespace kit
