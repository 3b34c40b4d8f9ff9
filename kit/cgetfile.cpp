/*
 * Turns a filter of "|"-ended parts into Qt's form and asks the user for a file, or asks the hook
 * instead while one is set. Choices does the parsing for both the dialog and QtFileFilter.
 */
#include "kit/cgetfile.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <utility>

namespace kit {

namespace {

// The one place the hook lives, created at first use and changed through the reference.
FileDialogHook& Hook() {
    static FileDialogHook hook;
    return hook;
}

QStringList Choices(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    // The closing "|" leaves an empty last part. A description left without a pattern is then
    // skipped by the loop's bound.
    if (!parts.isEmpty() && parts.back().isEmpty())
        parts.removeLast();
    QStringList choices;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // "Pictures|*.jpg;*.jpeg|" gives the patterns "*.jpg *.jpeg" and the choice "Pictures
        // (*.jpg *.jpeg)".
        const QString patterns = parts[i + 1].trimmed().split(';', Qt::SkipEmptyParts).join(' ');
        if (description.contains("(" + patterns + ")"))
            choices << description;
        else
            choices << description + " (" + patterns + ")";
    }
    return choices;
}

} // namespace

QString QtFileFilter(const std::string& filter) {
    return Choices(filter).join(";;");
}

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
    // Hands back the former hook so that a caller can restore it; setting an empty one brings the
    // dialog back.
    return std::exchange(Hook(), std::move(hook));
}

std::string CGETFILE32(const std::string& filter, const std::string& title, int preset,
                       const std::string& startFolder) {
    if (Hook())
        return Hook()({filter, title, preset, startFolder});
    const QStringList choices = Choices(filter);
    QString selected;
    // A preset outside the list leaves the selection empty.
    if (preset >= 1 && preset <= choices.size())
        selected = choices[preset - 1];
    const QString path = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QString::fromStdString(title),
        QString::fromStdString(startFolder), choices.join(";;"), &selected);
    return path.toStdString();
}

} // namespace kit
