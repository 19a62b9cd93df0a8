// Times wheel zoom notches as a person sees them: Ctrl+wheel notches (in and
// out in turn) sent to the X display through XTest on one connection, each
// timed from the moment the server has it to the last moment the program or
// any of its children (the page renderer) ran, read from every thread's run
// time in /proc every half millisecond; a notch is over once SETTLE ms pass
// with less than 0.1 ms of work a poll. Prints each notch with the
// program's and the children's processor time, their time waiting for a
// core, and what is left: time neither process spent running or waiting
// to run (a timer, a round trip). Then the stretches of work the notch was
// seen in, split where nothing ran or waited for a core for 5 ms or more,
// each with its processor time, and the longest such gap: a lone stretch of
// a tenth of a millisecond long after the page was drawn is the edit
// palette's fold check, which repeats once a second whatever the notch did:
// a driver that starts each notch a fixed time after the last one was idle
// meets it at the same place every time, and every notch then seems to
// take as long. The summary gives where the notches' own work was over
// (their last stretch of half a millisecond of work or more).
//
// Build (the X test extension's library is there, its header need not be):
//   g++ -O2 -o notch_time dev/steps/notch_time.cpp -lX11 /usr/lib/x86_64-linux-gnu/libXtst.so.6
// Run:   notch_time DISPLAY PID ROUNDS X Y [SETTLE=250]
//   with the pointer put at X,Y (screen) over what the notches zoom, e.g. an
//   annotation sheet made with File > PDF > Annotate a pdf..., on a display
//   of its own (dev/steps/display.sh), the poller on a core of its own.
//   NOTCH_NO_CTRL=1 sends bare notches, for a program that zooms by the
//   wheel alone. NOTCH_BURST=N,GAP sends a burst of N notches GAP ms apart
//   (a hand's turn of the wheel) a round, timed as one. NOTCH_IDLE=1 first
//   waits until the program has done nothing for two seconds: started just
//   before (dev/steps/start.sh), the first round is the first notch after
//   the drawing opened. NOTCH_ANY_WORK=1 counts any work at all as the
//   notch going on, not only a tenth of a millisecond a poll.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
extern "C" int XTestFakeButtonEvent(Display*, unsigned int, int, unsigned long);
extern "C" int XTestFakeKeyEvent(Display*, unsigned int, int, unsigned long);
extern "C" int XTestFakeMotionEvent(Display*, int, int, int, unsigned long);
static double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}
static std::vector<int> Kids(int pid) {
  std::vector<int> out;
  std::string dir = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream f(dir + "/" + e->d_name + "/children");
      int c;
      while (f >> c) out.push_back(c);
    }
    closedir(d);
  }
  return out;
}
// The run time of every thread of pid, in nanoseconds; their time waiting
// for a core added to *wait.
static long long Run(int pid, long long* wait = nullptr) {
  long long s = 0;
  std::string dir = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream f(dir + "/" + e->d_name + "/schedstat");
      long long r = 0, w = 0;
      if (f >> r >> w) {
        s += r;
        if (wait) *wait += w;
      }
    }
    closedir(d);
  }
  return s;
}
int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: notch_time DISPLAY PID ROUNDS [X Y [SETTLE]]\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(argv[1]);
  if (!dpy) return 2;
  const int pid = atoi(argv[2]), rounds = atoi(argv[3]);
  const int x = argc > 5 ? atoi(argv[4]) : 800, y = argc > 5 ? atoi(argv[5]) : 500;
  const double gap = argc > 6 ? atof(argv[6]) / 1000 : 0.25;
  const bool noCtrl = getenv("NOTCH_NO_CTRL") != nullptr;
  const bool anyWork = getenv("NOTCH_ANY_WORK") != nullptr;
  int burst = 1, burstGapMs = 0;
  if (const char* b = getenv("NOTCH_BURST")) sscanf(b, "%d,%d", &burst, &burstGapMs);
  if (burst < 1) burst = 1;
  const unsigned ctrl = XKeysymToKeycode(dpy, XK_Control_L);
  XTestFakeMotionEvent(dpy, -1, x, y, 0);
  XSync(dpy, False);
  usleep(500000);
  if (getenv("NOTCH_IDLE")) {
    // Idle: less than 10 ms of work over two seconds, looked at every 100 ms.
    std::vector<long long> seen;
    for (int look = 0; look < 6000; ++look) {
      long long w = 0;
      seen.push_back(Run(pid, &w));
      if (seen.size() > 20 && seen.back() - seen[seen.size() - 21] < 10000000) break;
      usleep(100000);
    }
  }
  std::vector<double> walls, overs;
  for (int r = 0; r < rounds; ++r) {
    if (!noCtrl) XTestFakeKeyEvent(dpy, ctrl, True, 0);
    XSync(dpy, False);
    usleep(400000);
    std::vector<int> kids = Kids(pid);
    auto kidRun = [&](long long* w) {
      long long s = 0;
      for (int k : kids) s += Run(k, w);
      return s;
    };
    long long w0 = 0;
    const long long a0 = Run(pid, &w0), k0 = kidRun(&w0);
    const unsigned button = r % 2 == 0 ? 4 : 5;
    const double t0 = Now();
    for (int n = 0; n < burst; ++n) {
      if (n > 0) usleep(burstGapMs * 1000);
      XTestFakeButtonEvent(dpy, button, True, 0);
      XTestFakeButtonEvent(dpy, button, False, 0);
      XSync(dpy, False);
    }
    double last = t0;
    long long pa = a0, pk = k0, pw = w0;
    // Stretches of work: from, to (ms after the notch) and processor time.
    struct Stretch {
      double from, to;
      long long work;
    };
    std::vector<Stretch> stretches;
    for (;;) {
      usleep(500);
      const double now = Now();
      long long w = 0;
      const long long a = Run(pid, &w), k = kidRun(&w);
      const long long did = (a - pa) + (k - pk), stirred = did + (w - pw);
      if (stirred > (anyWork ? 0 : 100000)) last = now;
      if (stirred > 0) {
        const double ms = (now - t0) * 1000;
        if (stretches.empty() || ms - stretches.back().to >= 5) stretches.push_back({ms, ms, 0});
        stretches.back().to = ms;
        stretches.back().work += did;
      }
      pa = a;
      pk = k;
      pw = w;
      if (now - last > gap) break;
    }
    const double wall = (last - t0) * 1000, app = (pa - a0) / 1e6, ren = (pk - k0) / 1e6,
                 queued = (pw - w0) / 1e6;
    printf(
        "notch %6.1f ms   program %6.1f ms   renderer %6.1f ms   waiting for a core %6.1f ms   "
        "outside %6.1f ms\n",
        wall, app, ren, queued, wall - app - ren - queued);
    double longest = 0, before = 0;
    printf("  worked");
    for (std::size_t i = 0; i < stretches.size(); ++i) {
      const Stretch& st = stretches[i];
      printf("  %.1f-%.1f ms (%.2f ms)", st.from, st.to, st.work / 1e6);
      if (i > 0 && st.from - stretches[i - 1].to > longest) {
        longest = st.from - stretches[i - 1].to;
        before = st.from;
      }
    }
    if (longest > 0)
      printf("; longest gap %.1f ms, before %.1f ms\n", longest, before);
    else
      printf("\n");
    // The notch's own work is over with its last stretch of half a
    // millisecond or more.
    double over = 0;
    for (const Stretch& st : stretches)
      if (st.work >= 500000) over = st.to;
    overs.push_back(over);
    fflush(stdout);
    walls.push_back(wall);
    if (!noCtrl) XTestFakeKeyEvent(dpy, ctrl, False, 0);
    XSync(dpy, False);
    usleep(700000);
  }
  std::sort(walls.begin(), walls.end());
  std::sort(overs.begin(), overs.end());
  printf("median %.1f ms (%.1f to %.1f); the work over at %.1f ms (%.1f to %.1f)\n",
         walls[walls.size() / 2], walls.front(), walls.back(), overs[overs.size() / 2],
         overs.front(), overs.back());
}
