// Loading and composing the show's next picture on a worker thread, so the
// main thread goes on handling its messages (and ending the show on a key)
// while a large picture decodes.
//
// Threads: one worker, started with the preparer and joined when it goes,
// carries out one preparation at a time; every member is for the main
// thread. A preparation owns what it reads (the loader's settings are a copy,
// the bytes are read on the worker by its reader) except the background
// image, the text renderer and the platform's pictures, which it only reads
// (picture_loader.h says why that is safe); it writes only its own result,
// handed over under the preparer's mutex.
//
// Cancelling sets the running preparation's flag, which the decoders look at
// between rows and the loader between its steps, and waits until the worker
// has left it: about one row's work.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "show/picture_loader.h"

namespace imagesaver {

class PicturePreparer {
public:
    // Reads the picture's bytes, on the worker; nothing when they cannot be read.
    using ReadBytes = std::function<std::optional<std::vector<uint8_t>>()>;

    // A picture that may come in beside a portrait one (its partner).
    struct Partner {
        std::string FileName;
        ReadBytes Read;
        std::string Caption;
        PictureLoader::CaptionMaker CaptionFromFile;  // set: the caption comes from the file instead
    };

    struct Request {
        std::string FileName;  // its extension chooses the format
        ReadBytes Read;
        // On a control wider than tall, a portrait picture comes in beside the
        // first portrait of these (tried in order); none: it comes in alone.
        std::vector<Partner> Partners;
        PictureLoader::Settings Settings;  // Random and Cancel are the preparation's own
        int32_t Width = 0, Height = 0;     // the control's size
        std::unique_ptr<PictureHolder> SourcePicture;
        uint32_t Seed = 0;  // of the generator that places a picture at random
    };

    struct Result {
        bool Loaded = false;
        Bitmap24 Picture;  // the composed picture, when it loaded
        Rect ImageRect;
        std::unique_ptr<PictureHolder> SourcePicture;  // the request's, as the load left it
        int32_t Width = 0, Height = 0;                 // the control's size after the load
        std::optional<size_t> Partner;                 // the request's partner shown beside it, if any
        std::shared_ptr<MotionLayers> Motion;          // with Settings::Motion, the picture's layers
    };

    // The worker starts at `priority`, applied through `clock`.
    PicturePreparer(ThreadClock& clock, ThreadPriority priority);
    // Cancels a preparation in progress and joins the worker.
    ~PicturePreparer();
    PicturePreparer(const PicturePreparer&) = delete;
    PicturePreparer& operator=(const PicturePreparer&) = delete;

    // Starts preparing; one in progress is cancelled first, and a result not
    // yet taken is dropped (its SourcePicture with it: take it first to keep it).
    void Begin(Request request);
    // Begun and not yet finished.
    bool Running() const;
    // Whether the finished preparation's picture loaded; nothing while one
    // runs or when no result waits.
    std::optional<bool> Outcome() const;
    // The finished preparation's result, once; nothing while one runs or when none has finished.
    std::optional<Result> Take();
    // Has a preparation in progress end soon (not loaded) and waits until it has.
    void Cancel();
    // Waits until the preparation in progress has finished.
    void Wait();

private:
    void Work(ThreadClock& clock, ThreadPriority priority);
    Result Prepare(Request& request);
    // Reads a picture's bytes unless cancelled; a reader that fails gives nothing.
    std::optional<std::vector<uint8_t>> ReadUnlessCancelled(const ReadBytes& read) const;
    // The first of the request's partners that is a portrait, with its bytes.
    std::optional<std::pair<size_t, std::vector<uint8_t>>> FindPartner(const Request& request) const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Request> request_;  // waiting for the worker
    std::optional<Result> result_;    // waiting to be taken
    bool running_ = false;            // a request is waiting or being prepared
    bool quit_ = false;
    std::atomic<bool> cancel_{false};
    std::thread worker_;  // last: starts once the rest exists
};

}  // namespace imagesaver
