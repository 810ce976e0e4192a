// Tavrolin: mouse cursors and the system object that hands them out.
#include "framework/MouseCursor.h"

#include "framework/private/MouseCursorPrivate.h"

#include <cstdio>

// The function-local static is built on the first call and kept for the rest of the program, so
// every call returns the same shared cursor.
std::shared_ptr<MouseCursor> SystemCursors::FingerPointer() const {
    static const auto cursor = std::make_shared<MouseCursor>(MouseCursor::Shape::FingerPointer);
    return cursor;
}

std::shared_ptr<MouseCursor> SystemCursors::StandardPointer() const {
    static const auto cursor = std::make_shared<MouseCursor>(MouseCursor::Shape::Arrow);
    return cursor;
}

// Works like the cursors: the first call makes the one SystemCursors object, and each later call
// hands back that object.
std::shared_ptr<SystemCursors> SystemObject::Cursors() const {
    static const auto cursors = std::make_shared<SystemCursors>();
    return cursors;
}

void SystemObject::DebugLog(const std::string& message) const {
    // Flushing puts the line out at once, even where standard error has been given a buffer.
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
}

std::shared_ptr<SystemObject> System() {
    static const auto system = std::make_shared<SystemObject>();
    return system;
}

// Only FingerPointer maps to Qt's pointing hand; every other shape gets the arrow.
QCursor QtCursor(const MouseCursor& cursor) {
    return QCursor(cursor.Kind == MouseCursor::Shape::FingerPointer ? Qt::PointingHandCursor
                                                                    : Qt::ArrowCursor);
}
