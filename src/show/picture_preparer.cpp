#include "show/picture_preparer.h"

namespace imagesaver {

PicturePreparer::PicturePreparer(ThreadClock& clock, ThreadPriority priority)
    : worker_([this, &clock, priority] { Work(clock, priority); })
{
}

PicturePreparer::~PicturePreparer()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        cancel_.store(true, std::memory_order_relaxed);
    }
    changed_.notify_all();
    worker_.join();
}

void PicturePreparer::Begin(Request request)
{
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

PicturePreparer::Result PicturePreparer::Prepare(Request& request)
{
    Result result;
    result.Width = request.Width;
    result.Height = request.Height;
    PictureLoader::Settings settings = request.Settings;
    RandomGenerator random(request.Seed);
    settings.Random = &random;
    settings.Cancel = &cancel_;
    // A control that takes each picture's size follows the picture as the load assigns it.
    PictureHolder picture;
    picture.OnChange = [&] {
        if (!settings.FollowsPicture || !picture.HasGraphic()) return;
        result.Width = picture.Width();
        result.Height = picture.Height();
    };
    std::optional<std::vector<uint8_t>> bytes;
    try {
        if (!cancel_.load(std::memory_order_relaxed)) bytes = request.Read();
    } catch (...) {
        bytes.reset();  // a reader that fails is a picture that cannot be read
    }
    if (bytes && !cancel_.load(std::memory_order_relaxed)) {
        PictureLoader loader(settings, {.Picture = picture,
                                        .ImageRect = result.ImageRect,
                                        .SourcePicture = request.SourcePicture,
                                        .Width = result.Width,
                                        .Height = result.Height,
                                        .Motion = &result.Motion});
        result.Loaded = loader.LoadImageData(request.FileName, std::move(*bytes));
    }
    picture.OnChange = nullptr;
    if (result.Loaded) result.Picture = picture.Release();
    result.SourcePicture = std::move(request.SourcePicture);
    return result;
}

}  // namespace imagesaver
