/*
 * Finds one font file and keeps it open at each pixel size asked for, in a map shared by all
 * callers under gMutex. The file is searched for on the first request, and the font library starts
 * on the first Get that has a file. Every Get stamps its size with a rising counter, which Trim
 * uses to close the sizes unused for longest.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace engine::Fonts {

namespace {

std::mutex gMutex;
struct OpenFont {
  // Null when opening failed; the entry stays in the map, so Get does not retry that size until
  // the entry is removed.
  TTF_Font* font = nullptr;
  uint64_t lastUse = 0;
};
std::map<int, OpenFont> gFonts;
uint64_t gUseClock = 0;
std::filesystem::path gPath;
// Set even when the search finds nothing, so the disk is searched only once.
bool gSearched = false;
// Limits Get to one logged failure until SetFontPath resets it.
bool gWarned = false;

const char* const kCandidates[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

bool Usable(const std::filesystem::path& p) {
  // The error_code overload makes a failed file query return false instead of throwing.
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::filesystem::path Search() {
  if (const char* env = std::getenv("GAME_FONT"); env && *env) {
    if (Usable(env)) return env;
    Log::Error(std::string("Fonts: GAME_FONT names no file: ") + env);
  }
  // The store must be open before the first FontPath or Get call; the search is not repeated, so a
  // setting that becomes readable later is not picked up.
  if (Prefs::IsOpen() && Prefs::HasKey("FontPath")) {
    std::filesystem::path p = Prefs::GetString("FontPath");
    if (Usable(p)) return p;
    Log::Error("Fonts: the FontPath setting names no file: " + p.string());
  }
  for (const char* c : kCandidates)
    if (Usable(c)) return c;
  return {};
}

// The caller must already hold gMutex, which is not recursive; that is why SetFontPath calls this
// and not CloseAll.
void CloseLocked() {
  for (auto& [size, open] : gFonts)
    if (open.font) TTF_CloseFont(open.font);
  gFonts.clear();
}

}  // namespace

std::filesystem::path FontPath() {
  std::lock_guard lock(gMutex);
  if (!gSearched) {
    gPath = Search();
    gSearched = true;
  }
  return gPath;
}

void SetFontPath(const std::filesystem::path& file) {
  std::lock_guard lock(gMutex);
  // The map is keyed by size alone, so fonts of the old file must go before the path changes.
  CloseLocked();
  gPath = file;
  gSearched = true;
  gWarned = false;
}

TTF_Font* Get(int pixelSize, bool bold, bool italic) {
  // FontPath takes gMutex itself, so it has to finish before the lock below.
  std::filesystem::path path = FontPath();
  std::lock_guard lock(gMutex);
  if (path.empty()) {
    if (!gWarned) Log::Error("Fonts: no font found; install fonts-wqy-microhei or set GAME_FONT");
    gWarned = true;
    return nullptr;
  }
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      if (!gWarned) Log::Error(std::string("Fonts: cannot start the font library: ") + TTF_GetError());
      gWarned = true;
      return nullptr;
    }
    // The fonts close, and the library stops, when the program ends.
    static bool registered = false;
    if (!registered) {
      registered = true;
      // Fonts must be closed before TTF_Quit shuts the library down.
      std::atexit([] {
        CloseAll();
        TTF_Quit();
      });
    }
  }
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = gFonts.find(pixelSize);
  if (it == gFonts.end()) {
    // Index 0 picks the first face, as a .ttc file can hold several.
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
    if (!f && !gWarned) {
      Log::Error("Fonts: cannot open " + path.string() + ": " + TTF_GetError());
      gWarned = true;
    }
    it = gFonts.emplace(pixelSize, OpenFont{f, 0}).first;
  }
  it->second.lastUse = ++gUseClock;
  TTF_Font* f = it->second.font;
  if (f) {
    int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    // Bold, italic and plain text share one handle per size, so this also restyles pointers
    // returned earlier for that size. Setting a style flushes the glyph cache, hence the check.
    if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
  }
  return f;
}

void Trim(size_t keep) {
  std::lock_guard lock(gMutex);
  if (gFonts.size() <= keep) return;
  std::vector<std::pair<uint64_t, int>> byUse;
  for (auto& [size, open] : gFonts) byUse.emplace_back(open.lastUse, size);
  std::sort(byUse.begin(), byUse.end());
  // With keep 2 and stamps 5, 7 and 9, only the size stamped 5 is closed.
  for (size_t i = 0; i + keep < byUse.size(); ++i) {
    auto it = gFonts.find(byUse[i].second);
    if (it->second.font) TTF_CloseFont(it->second.font);
    gFonts.erase(it);
  }
}

size_t OpenCount() {
  std::lock_guard lock(gMutex);
  return gFonts.size();
}

void CloseAll() {
  std::lock_guard lock(gMutex);
  CloseLocked();
}

}  // namespace engine::Fonts
