#pragma once
// The phone's full-screen movie player. Nothing is shown here: a movie ends
// as soon as it starts, and each call is kept so that tests can read it.

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FullScreenMovieControlMode { Full = 0, Minimal = 1, CancelOnInput = 2, Hidden = 3 };
enum class FullScreenMovieScalingMode { None = 0, AspectFit = 1, AspectFill = 2, Fill = 3 };

struct MoviePlay {
    std::string path;
    Color background;
    FullScreenMovieControlMode controlMode;
    FullScreenMovieScalingMode scalingMode;
};

class Handheld {
public:
    // Returns once the movie has played (at once); true as the engine does.
    static bool PlayFullScreenMovie(std::string path, Color background = Color(0.0f, 0.0f, 0.0f, 1.0f),
                                    FullScreenMovieControlMode controlMode = FullScreenMovieControlMode::Full,
                                    FullScreenMovieScalingMode scalingMode = FullScreenMovieScalingMode::AspectFit);

    // The movies played since the last clear, oldest first.
    static const std::vector<MoviePlay>& playedMovies();
    static void ClearPlayedMovies();
};

}  // namespace engine
