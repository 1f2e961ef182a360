#pragma once
// The camps of everything that can be hit.
enum class Side { Justice = 0, Evil = 1, Neutral = 2 };
