#pragma once
#include <QPlainTextEdit>
#include <functional>
#include <string>

namespace kit {

class TFont;

// The kit's multi-line editor, bound to a text through a get and a set callback. Long lines
// wrap at the editor's width; there is a vertical scroll bar and no horizontal one. The editor
// reads the text when created and on Refresh, and writes its whole content back after every
// change the user makes and when it loses the focus. The text's CR LF line ends are shown as
// line breaks and written back as CR LF.
class TMultiGet : public QPlainTextEdit {
    Q_OBJECT
public:
    TMultiGet(QWidget* parent, int top, int left, int width, int height,
              std::function<std::string()> get, std::function<void(const std::string&)> set);

    void SetFont(const TFont& font);
    // Reads the bound text again; the selection stays at the same character positions.
    void Refresh();
    // The content as it is written back.
    std::string GetText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Load();
    void WriteBack();

    std::function<std::string()> get_;
    std::function<void(const std::string&)> set_;
    bool loading_ = false;
};

} // namespace kit
