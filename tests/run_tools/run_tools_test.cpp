// The command-line runs filter_run, backtest_run and conversion_run as other
// programs call them: every kind, argument or history the program itself
// would not take ends the run with status 2 and a message naming what is
// wrong, within seconds and bounded memory; sound input gives the output
// those programs read.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "combine/condition_file.h"
#include "combine/condition_model.h"
#include "core/draw_store.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

struct run_result {
  bool exited = false;
  int status = -1;  // the exit status, or the signal when !exited
  std::string out, err;
  double seconds = 0;
};

constexpr int time_limit_s = 60;

// Runs tool `name` of the build with `args`, its output caught in files of
// `dir`; killed after the time limit. Without the sanitizers its address
// space is capped at 2 GiB, so a run that would take more fails instead.
run_result run_tool(const std::string& dir, const std::string& name, const std::vector<std::string>& args) {
  const std::string path = std::string(TESMIRA_RUN_TOOLS_DIR) + "/" + name;
  const std::string out_file = dir + "stdout.txt", err_file = dir + "stderr.txt";
  std::vector<char*> argv;
  std::vector<std::string> all{path};
  all.insert(all.end(), args.begin(), args.end());
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
#ifndef TESMIRA_RUN_TOOLS_SANITIZED
    const rlimit memory{2UL << 30, 2UL << 30};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  run_result r;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() - t0 > std::chrono::seconds(time_limit_s)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.exited = WIFEXITED(status);
  r.status = r.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  r.out = read_whole_file(out_file);
  r.err = read_whole_file(err_file);
  return r;
}

std::string data(const char* name) { return std::string(TESMIRA_DATA_DIR) + "/" + name; }

draw_record draw(std::int32_t issue, std::initializer_list<std::int32_t> numbers) {
  draw_record r;
  r[0] = issue;
  int i = 1;
  for (std::int32_t n : numbers) r[i++] = n;
  return r;
}

struct run_tools : ::testing::Test {
  testing::temp_folder dir;
  std::string ssq = data("ssq-6of33-1of16.txt");
  std::string dlt = data("dlt-5of35-2of12.txt");
  std::string noise_txt, noise_rec, out_of_range_txt, out_of_range_rec, huge_rec, cut_rec, empty_txt, conditions, formulas;
  std::string noise_zh, fifo, fifo_rec;

  run_tools() {
    std::mt19937 rng(36);
    std::string noise(64 * 1024, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    noise_txt = dir.file("noise.txt");
    noise_rec = dir.file("noise.rec");
    write_file_atomically(noise_txt, noise);
    write_file_atomically(noise_rec, noise.substr(0, 300 * sizeof(draw_record)));

    // Line 3 holds a 34 among 6 of 1 .. 33.
    out_of_range_txt = dir.file("range.txt");
    write_file_atomically(out_of_range_txt,
                     "2013001 06 08 14 15 24 25 06\r\n2013002 01 16 18 22 28 30 12\r\n"
                     "2013003 22 23 26 27 28 34 09\r\n2013004 01 02 03 04 05 06 07\r\n");
    out_of_range_rec = dir.file("range.rec");
    write_records(out_of_range_rec, std::vector<draw_record>{draw(2013001, {6, 8, 14, 15, 24, 25, 6}),
                                                             draw(2013002, {1, 16, 18, 22, 28, 30, 99})});
    // A number no kind has: a conversion chain over it would reach two billion candidates.
    huge_rec = dir.file("huge.rec");
    write_records(huge_rec, std::vector<draw_record>{draw(2013001, {6, 8, 14, 15, 24, 25, 6}),
                                                     draw(2013002, {2000000000, 16, 18, 22, 28, 30, 12})});
    // Two whole draws, then a third cut short.
    cut_rec = dir.file("cut.rec");
    const std::vector<draw_record> two{draw(2013001, {6, 8, 14, 15, 24, 25, 6}), draw(2013002, {1, 16, 18, 22, 28, 30, 12})};
    write_file_atomically(cut_rec, std::string(reinterpret_cast<const char*>(two.data()), 2 * sizeof(draw_record)) +
                                       std::string(100, '\x7'));
    empty_txt = dir.file("empty.txt");
    write_file_atomically(empty_txt, "\r\n");
    // Nothing ticked: every combination of the kind is kept.
    conditions = save_main_conditions(condition_model(35, 12), 35, dir.file("all"));
    // The size of a condition file, every byte random.
    noise_zh = dir.file("noise.zh");
    std::string big(main_condition_file_size, '\0');
    for (char& c : big) c = static_cast<char>(rng());
    write_file_atomically(noise_zh, big);
    formulas = dir.file("formulas.txt");
    write_file_atomically(formulas, "z_num1+1\n");
    fifo = dir.file("draws.fifo");
    fifo_rec = dir.file("draws.rec");
    ::mkfifo(fifo.c_str(), 0600);
    ::mkfifo(fifo_rec.c_str(), 0600);
  }

  run_result run(const std::string& tool, const std::vector<std::string>& args) {
    return run_tool(dir.path() + "/", tool, args);
  }
};

// Every bad input of each run: status 2 and a message naming the fault.
TEST_F(run_tools, bad_kinds_arguments_and_histories_end_with_status_two_and_name_the_fault) {
  struct bad_case {
    std::string tool;
    std::vector<std::string> args;
    std::string named;  // part of the message
  };
  auto filter = [this](std::vector<std::string> more, std::string draws = {}) {
    std::vector<std::string> a{"--draws", draws.empty() ? ssq : draws, "--conditions", conditions};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  auto backtest = [this](std::vector<std::string> more, std::string draws = {}) {
    std::vector<std::string> a{"--draws", draws.empty() ? ssq : draws, "--tab", "hmsh", "--formulas", formulas};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  auto conversion = [this](std::vector<std::string> more, std::string draws = {}) {
    std::vector<std::string> a{"--draws", draws.empty() ? ssq : draws, "--key", "z_num1"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  const std::vector<bad_case> cases = {
      {"filter_run", filter({"--kind", "300,1,33,1,1,16"}), "M = 300: 主号个数必须在1到7之间"},
      {"filter_run", {"--draws", ssq, "--conditions", noise_txt}, "noise.txt"},
      {"filter_run", {"--draws", ssq, "--conditions", noise_zh}, "noise.zh”不是有效的过滤条件文件（第1条记录“大数个数”的开关为"},
      {"filter_run", filter({"--kind", "0,0,0,0,0,0"}), "M = 0: 主号个数必须在1到7之间"},
      {"filter_run", filter({"--kind", "6,1,255,1,1,16"}), "MAX = 255: 主号取值范围"},
      {"filter_run", filter({"--kind", "7,1,5,0,0,0"}), "M = 7: 主号个数 7 多于取值范围 1..5"},
      {"filter_run", filter({"--kind", "6,1,33,1,1,99"}), "SMAX = 99: 特别号取值范围"},
      {"filter_run", filter({"--kind", "6,1,33,9,1,16"}), "S = 9: 特别号个数必须在0到7之间"},
      {"filter_run", filter({"--kind", "6,1,33"}), "--kind takes six numbers"},
      {"filter_run", filter({"--random", "-3"}), "--random takes 1 .. 100000000: -3"},
      {"filter_run", filter({"--random", "0"}), "--random takes 1 .. 100000000: 0"},
      {"filter_run", filter({"--threads", "99999999"}), "--threads takes 1 .. 256: 99999999"},
      {"filter_run", filter({"--threads", "-1"}), "--threads takes 1 .. 256: -1"},
      {"filter_run", filter({}, noise_txt), "the draw file " + noise_txt + ": 第"},
      {"filter_run", filter({}, noise_rec), "the draw file " + noise_rec + ", record 1: 期号"},
      {"filter_run", filter({}, out_of_range_txt), "第3行"},
      {"filter_run", filter({}, cut_rec), "the draw file " + cut_rec + ", record 3: cut short (100 of its 204 bytes)"},
      {"filter_run", filter({}, out_of_range_rec), "record 2 (issue 2013002)"},
      {"filter_run", filter({"--kind", "5,1,35,2,1,12"}), "第1行"},  // 6 + 1 numbers read as 5 + 2
      {"filter_run", filter({}, empty_txt), "holds no draw"},
      {"filter_run", filter({}, dir.file("missing.txt")), "no such draw file"},
      // What stands there is no file of draws: the readers' own words for it.
      {"filter_run", filter({}, dir.path()), "读取文件“" + dir.path() + "”失败：这是一个文件夹"},
      {"filter_run", filter({}, fifo), "读取文件“" + fifo + "”失败：这不是普通文件"},
      {"filter_run", filter({}, "/dev/zero"), "读取文件“/dev/zero”失败：这不是普通文件"},
      {"filter_run", filter({}, fifo_rec), "读取文件“" + fifo_rec + "”失败：这不是普通文件"},
      {"backtest_run", backtest({}, fifo), "读取文件“" + fifo + "”失败：这不是普通文件"},
      {"conversion_run", conversion({"--kill"}, "/dev/zero"), "读取文件“/dev/zero”失败：这不是普通文件"},
      {"filter_run", filter({"--repeat", "-1"}), "--repeat takes 1 or more: -1"},
      {"filter_run", filter({"--repeat", "0"}), "--repeat takes 1 or more: 0"},
      {"backtest_run", backtest({"--repeat", "-1"}), "--repeat takes 1 or more: -1"},
      {"conversion_run", conversion({"--table", "--repeat", "0"}), "--repeat takes 1 or more: 0"},
      {"filter_run", filter({"--continue", noise_txt}), "组号结果文件有"},
      // A device has no end: refused at once, not read for ever.
      {"filter_run", {"--draws", ssq, "--conditions", "/dev/zero"}, "读取文件“/dev/zero”失败：这不是普通文件"},
      {"filter_run", filter({"--continue", "/dev/zero"}), "读取文件“/dev/zero”失败：这不是普通文件"},
      {"backtest_run", {"--draws", ssq, "--tab", "hmsh", "--formulas", "/dev/zero"}, "这不是普通文件"},
      {"backtest_run", {"--draws", ssq, "--tab", "hmsh", "--formulas", dir.file("missing.txt")}, "cannot read the formula file"},
      {"backtest_run", backtest({"--kind", "60,1,33,1,1,16"}), "M = 60: 主号个数必须在1到7之间"},
      {"backtest_run", backtest({"--kind", "300,1,33,1,1,16"}), "M = 300"},
      {"backtest_run", backtest({"--kind", "6,1,255,1,1,16"}), "MAX = 255"},
      {"backtest_run", backtest({}, noise_txt), "the draw file " + noise_txt + ": 第"},
      {"backtest_run", backtest({}, noise_rec), "record 1: 期号"},
      {"backtest_run", backtest({}, out_of_range_rec), "record 2 (issue 2013002)"},
      {"backtest_run", backtest({}, empty_txt), "holds no draw"},
      {"backtest_run", backtest({}, cut_rec), "record 3: cut short"},
      // The tabs the page hides for the kind: no special number to kill or pick.
      {"backtest_run", backtest({"--tab", "lmsh", "--kind", "7,1,35,0,0,0"}), "--tab lmsh: the banker/kill page hides this tab"},
      {"backtest_run", backtest({"--tab", "fqtd", "--kind", "7,1,35,0,0,0"}), "--tab fqtd: the banker/kill page hides this tab"},
      {"backtest_run", backtest({"--tab", "fqtd"}), "for a kind with 1 special numbers"},
      {"conversion_run", conversion({"--table", "--kind", "0,0,0,0,0,0"}), "M = 0"},
      {"conversion_run", conversion({"--kill", "--kind", "6,1,255,1,1,16"}), "MAX = 255"},
      {"conversion_run", conversion({"--kill"}, noise_txt), "the draw file " + noise_txt + ": 第"},
      {"conversion_run", conversion({"--kill"}, noise_rec), "record 1: 期号"},
      {"conversion_run", conversion({"--reverse", "1 2", "--column", "1"}, noise_rec), "record 1: 期号"},
      {"conversion_run", conversion({"--kill"}, huge_rec), "record 2 (issue 2013002)"},
      {"conversion_run", conversion({"--reverse", "1", "--column", "1"}, huge_rec), "record 2 (issue 2013002)"},
      {"conversion_run", conversion({"--table"}, out_of_range_txt), "第3行"},
      {"conversion_run", conversion({"--kill"}, cut_rec), "record 3: cut short"},
  };
  for (const bad_case& c : cases) {
    std::string line = c.tool;
    for (const std::string& a : c.args) line += " " + a;
    SCOPED_TRACE(line);
    const run_result r = run(c.tool, c.args);
    EXPECT_TRUE(r.exited) << "signal " << r.status << "\n" << r.err;
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_LT(r.seconds, 30.0);
  }
}

// A run tests the rows it can read and names on standard error every line it
// leaves out: each row of a --continue list that is no ticket of the kind (a
// number out of range, one twice, a line longer than a list line is read), and
// each draw line of an issue given before.
TEST_F(run_tools, every_line_a_run_leaves_out_is_named_on_standard_error) {
  const std::string sound = "01 05 12 20 28 33 \r\n";
  struct left_out_case {
    const char* what;
    std::string rows;                    // the --continue list ("" for none)
    std::string draws;                   // the draw file ("" for the sample history)
    std::vector<std::string> named;      // each line of stderr, in order
  };
  const std::string list = dir.file("rows.txt");
  // Nothing ticked: every row passes.
  const std::string all = save_main_conditions(condition_model(33, 16), 33, dir.file("all33"));
  const std::vector<left_out_case> cases = {
      {"a number out of range", sound + "01 05 12 20 28 99 \r\n" + sound, "",
       {"the result file " + list + ", line 2 left out: 号码99不在1到33之间"}},
      {"a number twice, every line named",
       "01 05 05 20 28 33 \r\n" + sound + "02 02 03 04 05 06\r\n" + sound + "07 08 09 10 11 12 13\r\n" +
           "01 02 03\r\n" + "34 02 03 04 05 06\r\n" + "a b c d e f\r\n",
       "",
       {"the result file " + list + ", line 1 left out: 号码05重复",
        "the result file " + list + ", line 3 left out: 号码02重复",
        "the result file " + list + ", line 5 left out: 号码多于6个",
        "the result file " + list + ", line 6 left out: 号码少于6个",
        "the result file " + list + ", line 7 left out: 号码34不在1到33之间",
        "the result file " + list + ", line 8 left out: “a”不是号码"}},
      {"a sound row past the line bound", std::string(70'000, ' ') + "01 05 12 20 28 33\r\n" + sound + sound, "",
       {"the result file " + list + ", line 1 left out: 行长70017字节，超出每行65536字节的上限"}},
      {"an issue given again", "",
       "2013001 06 08 14 15 24 25 06\r\n2013002 01 16 18 22 28 30 12\r\n2013001 01 02 03 04 05 06 07\r\n",
       {"the draw file " + dir.file("draws.txt") + ", line 3 left out: issue 2013001 is on line 1 already"}},
  };
  for (const left_out_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{"--draws", ssq, "--conditions", all, "--repeat", "2"};
    if (!c.draws.empty()) {
      args[1] = dir.file("draws.txt");
      write_file_atomically(args[1], c.draws);
    }
    if (!c.rows.empty()) {
      write_file_atomically(list, c.rows);
      args.insert(args.end(), {"--continue", list});
    }
    const run_result r = run("filter_run", args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string named;
    for (const std::string& line : c.named) named += line + "\n";
    EXPECT_EQ(r.err, named);
    if (!c.rows.empty()) {
      EXPECT_NE(r.out.find("\npassed: 2\n"), std::string::npos) << r.out;
    }
  }
}

// What other programs read from a sound run stays as it was.
TEST_F(run_tools, sound_input_gives_the_output_other_programs_read) {
  run_result r = run("filter_run", {"--draws", dlt, "--kind", "5,1,35,2,1,12", "--conditions", conditions,
                                    "--threads", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("tested: 324632\nkept: 324632\nthreads: 2\nms: ", 0), 0u) << r.out;

  r = run("filter_run", {"--draws", dlt, "--kind", "5,1,35,2,1,12", "--conditions", conditions, "--random", "5",
                         "--seed", "3", "--results", dir.file("picks.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("tested: 0\nkept: 5\n", 0), 0u) << r.out;

  r = run("backtest_run", {"--draws", ssq, "--tab", "hmsh", "--formulas", formulas});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("序号\t期号\t主区号码\t公式1\t杀号列表\t", 0), 0u) << r.out.substr(0, 200);
  EXPECT_NE(r.out.find("\n\t正确率\t"), std::string::npos);
  EXPECT_NE(r.out.find("\nms: "), std::string::npos);

  // The special tabs of a kind that shows them.
  r = run("backtest_run", {"--draws", ssq, "--tab", "lmsh", "--formulas", formulas});
  ASSERT_EQ(r.status, 0) << r.err;
  r = run("backtest_run", {"--draws", dlt, "--kind", "5,1,35,2,1,12", "--tab", "fqtd", "--formulas", formulas});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\t正确率\t"), std::string::npos);

  r = run("conversion_run", {"--draws", ssq, "--key", "z_num1", "--table"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("期数\t开奖号\t红号一\t转换1\t", 0), 0u) << r.out.substr(0, 200);
  EXPECT_NE(r.out.find("\n2013001\t06 08 14 15 24 25 -06 \t6\t"), std::string::npos);

  r = run("conversion_run", {"--draws", ssq, "--key", "z_num1", "--reverse", "0 1 2", "--column", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nms: "), std::string::npos) << r.out;

  r = run("conversion_run", {"--draws", ssq, "--key", "z_num1", "--kill", "--p2", "30"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("正确率"), std::string::npos);
}

// A 总容错 bound no failure count reaches, as the box takes it and the file
// holds it, loads and filters as no limit on that side; as a lower bound it
// lets nothing pass.
// --results naming a pipe or a device ends the run with status 1 and a
// message naming it, and leaves it standing (before: exit 0 with the pipe,
// or the device node, replaced by a plain file).
TEST_F(run_tools, results_onto_a_pipe_or_a_device_are_refused_and_it_stands) {
  ASSERT_EQ(::geteuid(), 0u) << "the device is made as root";
  const std::string fifo = dir.file("fifo.txt"), full = dir.file("full");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0);
  for (const auto& [path, type] : {std::pair{fifo, S_IFIFO}, std::pair{full, S_IFCHR}}) {
    SCOPED_TRACE(path);
    const run_result r = run("filter_run", {"--draws", dlt, "--kind", "5,1,35,2,1,12", "--conditions", conditions,
                                            "--random", "5", "--seed", "3", "--results", path});
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("写入文件“" + path + "”失败：这是一个"), std::string::npos) << r.err;
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, static_cast<mode_t>(type));
  }
}

TEST_F(run_tools, a_band_past_every_failure_count_filters_as_no_limit) {
  struct band_case {
    bool tolerated;  // 大数个数 2 with 容错, so that failures vary
    bool band;
    std::int32_t from, to;
  };
  auto kept = [this](const band_case& c) {
    condition_model m(35, 12);
    m.set_classic(1, true);
    m.classic_values(1)->add(2);
    m.main.classic[1].tolerance = c.tolerated;
    m.main.rcnum_limit = c.band;
    // The bounds as another writer (or the box) stores them.
    std::vector<condition_record> records = main_condition_records(m, 35);
    records[944].values1[0] = c.from;
    records[944].values1[1] = c.to;
    const std::string file = dir.file("band.zh");
    write_file_atomically(file, encode_condition_file(records));
    const run_result r = run("filter_run", {"--draws", dlt, "--kind", "5,1,35,2,1,12", "--conditions", file});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::size_t at = r.out.find("kept: ");
    EXPECT_NE(at, std::string::npos) << r.out;
    return at == std::string::npos ? -1L : std::stol(r.out.substr(at + 6));
  };
  constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min(), most = std::numeric_limits<std::int32_t>::max();
  const long exact = kept({false, false, 0, 0});  // 大数个数 2 without 容错
  ASSERT_GT(exact, 0);
  ASSERT_LT(exact, 324632);
  EXPECT_EQ(kept({true, true, 0, 1000}), 324632);
  EXPECT_EQ(kept({true, true, -5, most}), 324632);
  EXPECT_EQ(kept({true, true, least, 0}), exact);
  EXPECT_EQ(kept({true, true, 1000, most}), 0);
}

}  // namespace
}  // namespace tesmira
