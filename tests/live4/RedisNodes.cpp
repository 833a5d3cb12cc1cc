/*
 * Starts one plain server or several cluster nodes, and joins the nodes by running redis-cli as a
 * child process. That program's output goes to a file in the servers' folder and is read back from
 * there, so start has to come before cli, which needs both the folder and the ports.
 */
#include "tests/live4/RedisNodes.h"

#include <chrono>
#include <thread>

#include "tests/support/ProgramProcess.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr auto kCliTimeout = std::chrono::seconds(30);
constexpr auto kClusterReadyTimeout = std::chrono::seconds(30);

std::string cliProgram() { return RedisServerProcess::findProgram("redis-cli"); }

// Runs redis-cli to its end (killed after the timeout); true when it exited cleanly.
bool runToEnd(ProgramProcess& cli) {
    if (!cli.start()) return false;
    if (!cli.wait(kCliTimeout)) cli.kill();
    return cli.exitedCleanly();
}

}  // namespace

bool RedisNodes::installed(int nodes) {
    // A single server needs no joining, so redis-cli is looked for only with another node count.
    return !RedisServerProcess::serverProgram().empty() && (nodes == 1 || !cliProgram().empty());
}

bool RedisNodes::start(int nodes, const std::string& folder) {
    folder_ = folder;
    const bool cluster = nodes > 1;
    for (int node = 0; node < nodes; ++node) {
        std::vector<std::string> arguments;
        if (cluster) {
            // The cluster bus gets a port of its own, not the server's port + 10000.
            arguments = {"--cluster-enabled", "yes",
                         "--cluster-port", std::to_string(RedisServerProcess::freeLoopbackPort()),
                         "--cluster-config-file", folder + "/node" + std::to_string(node + 1) + ".conf",
                         "--dir", folder};
        }
        // Stored before it is started, so that after a failure stop still reaches this server and
        // those started before it.
        servers_.push_back(std::make_unique<RedisServerProcess>(std::move(arguments)));
        if (!servers_.back()->start()) return false;
    }
    return !cluster || createCluster();
}

void RedisNodes::stop() {
    for (auto& server : servers_) server->stop();
}

std::string RedisNodes::cli(int node, const std::vector<std::string>& arguments) const {
    // The counter gives each run a file of its own, cli1.txt, then cli2.txt, so no output is read
    // twice. It is mutable because this method is const.
    const std::string output = folder_ + "/cli" + std::to_string(++cliRuns_) + ".txt";
    std::vector<std::string> all = {"-h", "127.0.0.1", "-p", std::to_string(port(node))};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ProgramProcess cli(cliProgram(), std::move(all), output);
    const bool ran = runToEnd(cli);
    return ran ? testing_support::TempFolder::readText(output) : std::string();
}

bool RedisNodes::createCluster() const {
    std::vector<std::string> arguments = {"--cluster", "create"};
    for (int node = 0; node < size(); ++node) arguments.push_back("127.0.0.1:" + std::to_string(port(node)));
    // No replicas makes all nodes masters, and the last option answers the question redis-cli
    // would otherwise wait on.
    arguments.insert(arguments.end(), {"--cluster-replicas", "0", "--cluster-yes"});
    ProgramProcess create(cliProgram(), std::move(arguments), folder_ + "/cluster-create.txt");
    if (!runToEnd(create)) return false;
    const auto deadline = std::chrono::steady_clock::now() + kClusterReadyTimeout;
    // The deadline is looked at between rounds, so a slow round may end after it.
    while (std::chrono::steady_clock::now() < deadline) {
        if (clusterReady()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

bool RedisNodes::clusterReady() const {
    for (int node = 0; node < size(); ++node) {
        // Nodes learn of the cluster separately, so all are asked. A failed redis-cli run gives
        // empty text and counts as not ready.
        if (cli(node, {"CLUSTER", "INFO"}).find("cluster_state:ok") == std::string::npos) return false;
    }
    return true;
}
