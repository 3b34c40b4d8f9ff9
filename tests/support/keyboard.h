#pragma once
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

// Sends a key to the widget that has the keyboard focus, as the keyboard does; fails the test
// when no widget has it.
inline void KeyToFocus(int key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
    QTest::keyClick(focus, static_cast<Qt::Key>(key));
}

} // namespace testsupport
