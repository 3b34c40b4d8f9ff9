#pragma once
#include <QImage>
#include <QWidget>
#include <string>

namespace kit {

// The kit's picture view: shows a picture file whole, shrunk to fit when it is larger than the
// view, never enlarged, centred, over a white background inside a one-pixel border. The user
// cannot pan, zoom or rotate it.
class TXImage : public QWidget {
    Q_OBJECT
public:
    TXImage(QWidget* parent, int top, int left, int width, int height);

    // Loads the picture of the file (none when the file is missing or unreadable) and repaints.
    void SetSource(const std::string& path);
    const QImage& Picture() const { return picture_; }

    // Where a picture of `picture` size is drawn inside `area`.
    static QRect FitRect(const QSize& picture, const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace kit
