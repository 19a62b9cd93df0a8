#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "platform/WorkThreads.h"

int main(int argc, char** argv) {
  Tarnwick app(argc, argv);
  Startup::PrepareRuntime();
  WorkThreads::Keep_Threads();
  const int result = app.Run(app.arguments().mid(1));
  Startup::ReleaseRuntime();
  return result;
}
