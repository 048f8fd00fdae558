/*
 * Records each movie request in one process-wide list instead of playing it. playedMovies returns
 * a reference to that list, so a later play or clear changes what the caller sees and can
 * invalidate its iterators.
 */
#include "engine/platform/Handheld.h"

namespace engine {

namespace {

std::vector<MoviePlay>& Played() {
    static std::vector<MoviePlay> played;
    return played;
}

}  // namespace

bool Handheld::PlayFullScreenMovie(std::string path, Color background, FullScreenMovieControlMode controlMode,
                                   FullScreenMovieScalingMode scalingMode) {
    Played().push_back({std::move(path), background, controlMode, scalingMode});
    return true;
}

const std::vector<MoviePlay>& Handheld::playedMovies() { return Played(); }

void Handheld::ClearPlayedMovies() { Played().clear(); }

}  // namespace engine
