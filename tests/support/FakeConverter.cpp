// A stand-in for the outside converter, for the tests: called as
//   TWKDtoDWG input output version kind
// it does what the input's first line asks ("FAKE copy": the rest of the
// input becomes the output; "FAKE placeholder": the output is the one line
// "Tarnwick"; "FAKE exit1": a good output, then exit status 1; "FAKE
// crash": a good output, then an abort; "FAKE hang": never ends; "FAKE
// litter": a good output, and beside it what converters leave in their
// working folder: a log folder, a work folder holding a folder of its own,
// and links to "outside.txt" and to the folder beside itself). Asked for
// Release 12 ("ACAD12"), it keeps its input as "last-input.dxf" beside itself
// and gives "r12.dxf" from beside itself, or the line "Tarnwick" when there
// is none; when "r12-1.dxf" is there, it gives "r12-1.dxf", "r12-2.dxf" and
// so on, one each call in turn (counted in "r12-served.txt"). Asked for DWG ("DWG"), it does what
// "dwg-mode.txt" beside itself says ("nothing": leaves the output as it is; "exit1": writes, then
// exit status 1; "hang": never ends; else: "DWG" and the input as the output). It records its
// arguments in "args.txt" beside itself.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  const std::string self = argv[0];
  const auto slash = self.rfind('/');
  const std::string dir = self.substr(0, slash == std::string::npos ? 0 : slash + 1);
  {
    std::ofstream args(dir + "args.txt");
    for (int i = 1; i < argc; ++i) args << argv[i] << '\n';
  }
  if (argc < 5) return 2;
  if (std::string(argv[3]) == "ACAD12") {
    {
      std::ifstream in(argv[1], std::ios::binary);
      std::ofstream kept(dir + "last-input.dxf", std::ios::binary | std::ios::trunc);
      kept << in.rdbuf();
    }
    std::string answer = dir + "r12.dxf";
    if (std::ifstream(dir + "r12-1.dxf")) {
      long served = 0;
      std::ifstream(dir + "r12-served.txt") >> served;
      std::ofstream(dir + "r12-served.txt", std::ios::trunc) << served + 1;
      answer = dir + "r12-" + std::to_string(served + 1) + ".dxf";
    }
    std::ifstream r12(answer, std::ios::binary);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (r12)
      out << r12.rdbuf();
    else
      out << "Tarnwick\n";
    return 0;
  }
  if (std::string(argv[4]) == "DWG") {
    std::string mode;
    {
      std::ifstream m(dir + "dwg-mode.txt");
      std::getline(m, mode);
    }
    if (mode == "hang")
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    if (mode == "nothing") return 0;
    std::ifstream in(argv[1], std::ios::binary);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "DWG\n" << in.rdbuf();
    return mode == "exit1" ? 1 : 0;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string mode;
  std::getline(in, mode);
  if (!mode.empty() && mode.back() == '\r') mode.pop_back();
  const std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (mode == "FAKE hang") {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  if (mode == "FAKE placeholder") {
    out << "Tarnwick\n";
    return 0;
  }
  out << rest;
  out.close();
  if (mode == "FAKE litter") {
    const std::string output = argv[2];
    const std::string work = output.substr(0, output.rfind('/') + 1);
    ::mkdir((work + "log").c_str(), 0700);
    std::ofstream(work + "log/convert.log") << "converted\n";
    ::mkdir((work + "work").c_str(), 0700);
    ::mkdir((work + "work/pass2").c_str(), 0700);
    std::ofstream(work + "work/pass2/part.tmp") << "part\n";
    if (::symlink((dir + "outside.txt").c_str(), (work + "work/outside.txt").c_str()) != 0 ||
        ::symlink(dir.c_str(), (work + "work/tools").c_str()) != 0)
      return 4;
    // A folder left without the right to change it.
    ::chmod((work + "work/pass2").c_str(), 0500);
    return 0;
  }
  if (mode == "FAKE exit1") return 1;
  if (mode == "FAKE crash") std::abort();
  return mode == "FAKE copy" ? 0 : 3;
}
