#pragma once
// Every window and start-up figure is taken twice: with the CPUs the bench was given, and
// with the process limited to two of them, as `taskset -c` limits it (a phone's big cores,
// or a machine shared with others). The bench runs itself again for the second.
//   int main(int argc, char** argv) {
//       bench::CpuLimit cpus(argc, argv);    // takes --two-cpus off the arguments
//       ... print figures, naming cpus.name() ...
//       return cpus.alsoOnTwo(argv);         // the same run limited to two CPUs
//   }
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

class CpuLimit {
public:
    CpuLimit(int& argc, char** argv) {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], kFlag) == 0) {
                limited_ = true;
                for (int j = i; j < argc; ++j) {
                    argv[j] = argv[j + 1];
                }
                --argc;
                break;
            }
        }
        cpu_set_t set;
        CPU_ZERO(&set);
        sched_getaffinity(0, sizeof set, &set);
        if (limited_) {
            // The first two of those the bench may use: threads started from here on, and
            // programs it starts, inherit the limit.
            cpu_set_t two;
            CPU_ZERO(&two);
            int taken = 0;
            for (int c = 0; c < CPU_SETSIZE && taken < 2; ++c) {
                if (CPU_ISSET(c, &set)) {
                    CPU_SET(c, &two);
                    ++taken;
                }
            }
            sched_setaffinity(0, sizeof two, &two);
            set = two;
        }
        cpus_ = CPU_COUNT(&set);
    }

    bool limited() const { return limited_; }
    int cpus() const { return cpus_; }
    std::string name() const { return limited_ ? "2 CPUs" : std::to_string(cpus_) + " CPUs"; }

    // Runs this bench again on two CPUs and returns `status`, or the second run's failure.
    int alsoOnTwo(char** argv, int status = 0) const {
        if (limited_ || cpus_ <= 2) {
            return status;
        }
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> args{argv[0], const_cast<char*>(kFlag)};
            for (char** a = argv + 1; *a; ++a) {
                args.push_back(*a);
            }
            args.push_back(nullptr);
            execv("/proc/self/exe", args.data());
            _exit(127);
        }
        int child = 0;
        waitpid(pid, &child, 0);
        bool ok = WIFEXITED(child) && WEXITSTATUS(child) == 0;
        return status != 0 ? status : (ok ? 0 : 1);
    }

private:
    static constexpr const char* kFlag = "--two-cpus";
    bool limited_ = false;
    int cpus_ = 1;
};

} // namespace bench
