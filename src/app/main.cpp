/*
 * Runs the application between preparing and releasing the runtime, returning its result.
 */
#include "app/Startup.h"
#include "app/Tarnwick.h"

int main(int argc, char** argv) {
  Tarnwick app(argc, argv);
  Startup::PrepareRuntime();
  const int result = app.Run(app.arguments().mid(1));
  Startup::ReleaseRuntime();
  return result;
}
