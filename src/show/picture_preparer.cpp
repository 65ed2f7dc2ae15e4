/*
 * Runs preparations of the show's next picture on one worker thread. Begin posts a request under
 * mutex_. The worker moves it out, prepares it with the lock released, then stores the result,
 * clears running_ and notifies changed_. Running, Outcome, Take and Wait read that shared state
 * under the same mutex, and the loader reads cancel_ through its settings.
 */
#include "show/picture_preparer.h"

namespace imagesaver {

PicturePreparer::PicturePreparer(ThreadClock& clock, ThreadPriority priority)
    : worker_([this, &clock, priority] { Work(clock, priority); })
{
}

PicturePreparer::~PicturePreparer()
{
    {
        // quit_ is set under the lock so the worker cannot miss it between testing its wait
        // condition and sleeping; cancel_ makes a preparation in progress end soon.
        std::lock_guard lock(mutex_);
        quit_ = true;
        cancel_.store(true, std::memory_order_relaxed);
    }
    changed_.notify_all();
    worker_.join();
}

void PicturePreparer::Begin(Request request)
{
    // Cancel returns only once running_ is false, so the worker is idle when the new request is
    // posted; the flag is cleared after that, under the lock, so the new preparation does not
    // start cancelled.
    Cancel();
    std::lock_guard lock(mutex_);
    cancel_.store(false, std::memory_order_relaxed);
    result_.reset();
    request_ = std::move(request);
    running_ = true;
    changed_.notify_all();
}

bool PicturePreparer::Running() const
{
    std::lock_guard lock(mutex_);
    return running_;
}

std::optional<bool> PicturePreparer::Outcome() const
{
    std::lock_guard lock(mutex_);
    if (running_ || !result_) return std::nullopt;
    return result_->Loaded;
}

std::optional<PicturePreparer::Result> PicturePreparer::Take()
{
    std::lock_guard lock(mutex_);
    // Moving from an optional leaves it engaged with a moved-from value, so the reset is what
    // makes a second Take return nothing.
    std::optional<Result> result = std::move(result_);
    result_.reset();
    return result;
}

void PicturePreparer::Cancel()
{
    cancel_.store(true, std::memory_order_relaxed);
    Wait();
}

void PicturePreparer::Wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !running_; });
}

void PicturePreparer::Work(ThreadClock& clock, ThreadPriority priority)
{
    clock.SetCurrentThreadPriority(priority);
    std::unique_lock lock(mutex_);
    for (;;) {
        // quit_ is tested first, so on shutdown a request still waiting is never started.
        changed_.wait(lock, [this] { return quit_ || request_.has_value(); });
        if (quit_) return;
        Request request = std::move(*request_);
        request_.reset();
        lock.unlock();
        Result result = Prepare(request);
        lock.lock();
        result_ = std::move(result);
        running_ = false;
        changed_.notify_all();
    }
}

std::optional<std::vector<uint8_t>> PicturePreparer::ReadUnlessCancelled(const ReadBytes& read) const
{
    if (cancel_.load(std::memory_order_relaxed)) return std::nullopt;
    try {
        return read();
    } catch (...) {
        return std::nullopt;  // a reader that fails is a picture that cannot be read
    }
}

std::optional<std::pair<size_t, std::vector<uint8_t>>> PicturePreparer::FindPartner(const Request& request) const
{
    for (size_t i = 0; i < request.Partners.size(); ++i) {
        const Partner& partner = request.Partners[i];
        std::optional<std::vector<uint8_t>> bytes = ReadUnlessCancelled(partner.Read);
        // Partners that cannot be read or are not portrait are skipped; each is read in full
        // before its shape is known.
        if (bytes && IsPortraitPicture(partner.FileName, *bytes)) return std::pair{i, std::move(*bytes)};
    }
    return std::nullopt;
}

PicturePreparer::Result PicturePreparer::Prepare(Request& request)
{
    Result result;
    result.Width = request.Width;
    result.Height = request.Height;
    PictureLoader::Settings settings = request.Settings;
    // The generator is seeded from the request, so the same seed places a picture the same way,
    // and the loader sees this preparer's cancel flag.
    RandomGenerator random(request.Seed);
    settings.Random = &random;
    settings.Cancel = &cancel_;
    // A control that takes each picture's size follows the picture as the load assigns it.
    PictureHolder picture;
    // The loader reads the control's size through result.Width and Height, so a control that
    // follows the picture takes each step's new size.
    picture.OnChange = [&] {
        if (!settings.FollowsPicture || !picture.HasGraphic()) return;
        result.Width = picture.Width();
        result.Height = picture.Height();
    };
    std::optional<std::vector<uint8_t>> bytes = ReadUnlessCancelled(request.Read);
    if (bytes && !cancel_.load(std::memory_order_relaxed)) {
        PictureLoader loader(settings, {.Picture = picture,
                                        .ImageRect = result.ImageRect,
                                        .SourcePicture = request.SourcePicture,
                                        .Width = result.Width,
                                        .Height = result.Height,
                                        .Motion = &result.Motion});
        std::optional<std::pair<size_t, std::vector<uint8_t>>> partner;
        // For example, a 1920 x 1080 control with a 600 x 800 picture looks for a partner; a 1080
        // x 1920 control never does.
        if (!request.Partners.empty() && request.Width > request.Height && IsPortraitPicture(request.FileName, *bytes))
            partner = FindPartner(request);
        if (partner) {
            const Partner& chosen = request.Partners[partner->first];
            const bool made = chosen.CaptionFromFile && settings.Caption.Position != 0;
            const std::string caption = made ? chosen.CaptionFromFile(partner->second) : chosen.Caption;
            // The first picture's bytes are passed by reference here, so they are still there to
            // load alone when the pair fails.
            result.Loaded = loader.LoadImagePair(request.FileName, *bytes, chosen.FileName, partner->second, caption);
            if (result.Loaded) result.Partner = partner->first;
        }
        // Alone, also when its partner turned out not to load.
        if (!result.Loaded) result.Loaded = loader.LoadImageData(request.FileName, std::move(*bytes));
    }
    picture.OnChange = nullptr;
    if (result.Loaded) result.Picture = picture.Release();
    // Handed back whether or not the load succeeded, so the caller keeps the picture the next one
    // must cover.
    result.SourcePicture = std::move(request.SourcePicture);
    return result;
}

}  // namespace imagesaver
