#pragma once

class QAbstractButton;
class QKeyEvent;

// Enter and Return press a focused button as Space does (Qt's buttons answer Space only).
// Returns whether the key was one of them, and so taken.
bool quendaPressOnEnter(QAbstractButton *button, QKeyEvent *event);
