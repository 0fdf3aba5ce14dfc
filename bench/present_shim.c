// present_shim.so: loaded with LD_PRELOAD into an SDL program to count the
// frames it shows, without touching the program. It wraps SDL's present calls
// (window surface, 2D renderer, GL swap) and, when the program ends, appends
// one line to the file named by FRAME_SHIM_REPORT:
//
//   frames N first_frame_s F cpu_per_frame_ms C steps_per_s S peak_rss_kb R
//
// first_frame_s counts from FRAME_SHIM_T0 (nanoseconds since the epoch, taken
// by the launcher just before starting the program) to the first present.
// CPU (every thread of the process) and pace are measured from the present
// one second into the run to the last one, so start-up and exit stay out.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

enum { kSettledFrame = 50 };  // one second at 50 Hz

struct Record {
  long long frames;
  int64_t firstWall;    // realtime, ns
  int64_t settledWall;  // monotonic, ns
  int64_t settledCpu;   // process CPU time, ns
  int64_t lastWall;
  int64_t lastCpu;
};

static struct Record record;

static int64_t Nanoseconds(clockid_t clock) {
  struct timespec now;
  clock_gettime(clock, &now);
  return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

static void CountFrame(void) {
  ++record.frames;
  const int64_t wall = Nanoseconds(CLOCK_MONOTONIC);
  const int64_t cpu = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  if (record.frames == 1) record.firstWall = Nanoseconds(CLOCK_REALTIME);
  if (record.frames == kSettledFrame) {
    record.settledWall = wall;
    record.settledCpu = cpu;
  }
  record.lastWall = wall;
  record.lastCpu = cpu;
}

static void* Next(const char* name) {
  void* next = dlsym(RTLD_NEXT, name);
  if (next == NULL) {
    fprintf(stderr, "present_shim: %s not found\n", name);
    abort();
  }
  return next;
}

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Rect SDL_Rect;

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*next)(SDL_Window*);
  if (next == NULL) next = (int (*)(SDL_Window*))Next("SDL_UpdateWindowSurface");
  const int result = next(window);
  CountFrame();
  return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static int (*next)(SDL_Window*, const SDL_Rect*, int);
  if (next == NULL)
    next = (int (*)(SDL_Window*, const SDL_Rect*, int))Next("SDL_UpdateWindowSurfaceRects");
  const int result = next(window, rects, count);
  CountFrame();
  return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*next)(SDL_Renderer*);
  if (next == NULL) next = (void (*)(SDL_Renderer*))Next("SDL_RenderPresent");
  next(renderer);
  CountFrame();
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static void (*next)(SDL_Window*);
  if (next == NULL) next = (void (*)(SDL_Window*))Next("SDL_GL_SwapWindow");
  next(window);
  CountFrame();
}

__attribute__((destructor)) static void Report(void) {
  const char* path = getenv("FRAME_SHIM_REPORT");
  if (path == NULL) return;
  FILE* out = fopen(path, "a");
  if (out == NULL) return;
  const char* t0 = getenv("FRAME_SHIM_T0");
  const double firstFrame =
      t0 != NULL && record.frames > 0 ? (record.firstWall - atoll(t0)) / 1e9 : -1;
  const long long settledFrames = record.frames - kSettledFrame;
  const double cpuPerFrame =
      settledFrames > 0 ? (record.lastCpu - record.settledCpu) / 1e6 / settledFrames : -1;
  const double stepsPerSecond =
      settledFrames > 0 ? settledFrames * 1e9 / (record.lastWall - record.settledWall) : -1;
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  fprintf(out,
          "frames %lld first_frame_s %.3f cpu_per_frame_ms %.3f steps_per_s %.2f peak_rss_kb %ld\n",
          record.frames, firstFrame, cpuPerFrame, stepsPerSecond, usage.ru_maxrss);
  fclose(out);
}
