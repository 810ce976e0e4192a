// Tavrolin: the Qt cursor for a framework cursor.
#pragma once

#include <QCursor>

class MouseCursor;

QCursor QtCursor(const MouseCursor& cursor);
