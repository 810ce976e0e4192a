// Tavrolin: mouse cursors and the system object that hands them out.
#pragma once

#include <memory>
#include <string>

class MouseCursor {
  public:
    enum class Shape { Arrow, FingerPointer };
    explicit MouseCursor(Shape shape) : Kind(shape) {}
    const Shape Kind;
};

class SystemCursors {
  public:
    std::shared_ptr<MouseCursor> FingerPointer() const;
    std::shared_ptr<MouseCursor> StandardPointer() const;
};

class SystemObject {
  public:
    std::shared_ptr<SystemCursors> Cursors() const;
    // Writes one line to standard error.
    void DebugLog(const std::string& message) const;
};

// The framework's System object.
std::shared_ptr<SystemObject> System();
