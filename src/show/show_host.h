// What the show control needs from the program that hosts it. Each
// platform implements these once; the tests use a deterministic host.
//
//   ControlParent      the window the control sits on: repainting.
//   MainThreadHandOver the one way for a worker thread to reach the main thread
//                      (declared in base/hand_over.h).
//   ThreadClock        milliseconds, sleeping and a worker's priority.
//   MessagePump        dispatching the main thread's pending messages.
//   TextRenderer       measuring and drawing caption text (optional).
//   PlatformPictures   picture formats only the platform decodes (optional).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/geometry.h"
#include "base/hand_over.h"
#include "base/thread_priority.h"
#include "graphics/bitmap.h"
#include "show/picture.h"

namespace imagesaver {

// The parent window of a windowless control, in the parent's client coordinates.
class ControlParent {
public:
    virtual ~ControlParent() = default;
    // Marks `area` for repainting without erasing it first; nothing is painted yet.
    virtual void InvalidateRect(const Rect& area) = 0;
    // Repaints the invalid area now; returns when it is on screen.
    virtual void UpdateNow() = 0;
    // True while the control is edited in a form designer.
    virtual bool Designing() const { return false; }
    // A colour value as stored (0x00BBGGRR, or a system colour with the top bit set) as pixels.
    virtual Bgr ColorToBgr(int32_t color) const;
};

class ThreadClock {
public:
    virtual ~ThreadClock() = default;
    // A monotonic millisecond counter.
    virtual uint64_t TickCount() = 0;
    // A monotonic count of milliseconds with their fractions where the platform keeps
    // finer time than TickCount (from a start of its own): for motion timed by the clock.
    virtual double Milliseconds() { return static_cast<double>(TickCount()); }
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Applied by a worker to itself when it starts.
    virtual void SetCurrentThreadPriority(ThreadPriority) {}
};

class MessagePump {
public:
    virtual ~MessagePump() = default;
    // Main thread: dispatches every pending message (hand-overs included) and returns.
    virtual void ProcessMessages() = 0;
};

struct TextExtent {
    int32_t Width = 0, Height = 0;
};

// UTF-8 text in a font (a bad byte shows as U+FFFD): face name, size in points at 96 dots per inch,
// bold, italic, underline and strike-out; drawn with a clear background.
// Every implementation may be used from several threads at once (captions
// are drawn where pictures are prepared, off the main thread).
class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    virtual TextExtent Measure(const Font& font, const std::string& text) = 0;
    // Draws `text` with its top-left corner at (x, y) in `colour`; only the glyphs cover the target.
    virtual void Draw(Bitmap24& target, int32_t x, int32_t y, const Font& font, Bgr colour,
                      const std::string& text) = 0;
};

// Picture formats the platform decodes itself (on Windows: metafiles); like
// TextRenderer, usable from several threads at once.
class PlatformPictures {
public:
    virtual ~PlatformPictures() = default;
    // True when files with this extension (from the last dot on, upper-cased) are the platform's.
    virtual bool Handles(const std::string& upperExtension) const = 0;
    // The picture at its own size, flattened onto `background`; raises on failure.
    virtual Bitmap24 Decode(const std::string& upperExtension, std::span<const uint8_t> bytes, Bgr background) = 0;
};

struct ShowHost {
    ControlParent& Parent;
    MainThreadHandOver& Main;
    ThreadClock& Clock;
    MessagePump& Pump;
    TextRenderer* Text = nullptr;          // none: captions measure and draw nothing
    PlatformPictures* Pictures = nullptr;  // none: only the core's formats
};

}  // namespace imagesaver
