#include "naming/expand/TagReadAhead.h"

#include "platform/UsableCores.h"

#include <algorithm>

TagReadAhead::TagReadAhead(const TagEngine& tags, int lastItem, FileOfItem fileOfItem, int workers,
                           std::size_t window)
    : tags_(tags),
      lastItem_(lastItem),
      fileOfItem_(std::move(fileOfItem)),
      workers_(std::max(workers, 1)),
      window_(std::max<std::size_t>(window, 1))
{
}

TagReadAhead::~TagReadAhead()
{
    if (pipeline_)
        pipeline_->Stop();  // reads not begun are not made; the pipeline joins its workers
}

int TagReadAhead::DefaultWorkers()
{
    return std::clamp(platform::UsableCores() - 1, 1, 4);
}

bool TagReadAhead::Answers(const Job& job, int item, const std::string& fsPath, const Text& extension,
                           SongTagOptions options)
{
    // The options change only what an MP3 read gives.
    return job.item == item && job.file.fsPath == fsPath && job.file.extension == extension &&
           (extension != Text("mp3") || job.options == options);
}

void TagReadAhead::Start(SongTagOptions options)
{
    options_ = options;
    nextItem_ = std::max(current_, 1);
    pipeline_ = std::make_unique<JobPipeline<Job>>(
        workers_,
        [&tags = tags_](Job& job) {
            job.tags = ReadSongTags(tags, job.file.fsPath, job.file.extension, job.options);
        },
        window_);
}

void TagReadAhead::Refill()
{
    while (!pipeline_->Full() && nextItem_ <= lastItem_) {
        const int item = nextItem_++;
        if (std::optional<File> file = fileOfItem_(item)) {
            pipeline_->Push({.item = item, .file = std::move(*file), .options = options_});
            pendingItems_.push_back(item);
        }
    }
}

const SongTags& TagReadAhead::ReadFor(const std::string& fsPath, const Text& extension,
                                      SongTagOptions options)
{
    if (Answers(answer_, current_, fsPath, extension, options))
        return answer_.tags;
    if (!pipeline_)
        Start(options);
    // Records of items the loop has passed were not asked for: dropped.
    while (!pendingItems_.empty() && pendingItems_.front() < current_) {
        bool performed = false;
        pipeline_->Pop(performed);
        pendingItems_.pop_front();
    }
    Refill();
    if (!pendingItems_.empty() && pendingItems_.front() == current_) {
        bool performed = false;
        Job job = pipeline_->Pop(performed);
        pendingItems_.pop_front();
        Refill();  // the slot just freed goes to the next row at once
        if (performed && Answers(job, current_, fsPath, extension, options)) {
            answer_ = std::move(job);
            ++readAheadAnswers_;
            return answer_.tags;
        }
    }
    answer_ = {.item = current_,
               .file = {fsPath, extension},
               .options = options,
               .tags = ReadSongTags(tags_, fsPath, extension, options)};
    return answer_.tags;
}
