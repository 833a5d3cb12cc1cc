#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/host/RedisServerProcess.h"

// The messaging servers of a live test: one plain redis-server, or a Redis
// Cluster of three or more nodes on loopback ports made with redis-cli.
class RedisNodes {
public:
    // A cluster wants redis-cli besides the server.
    static bool installed(int nodes);

    // Starts the servers in folder (a cluster keeps its node files there)
    // and, for a cluster, creates it and waits until every node reports it
    // ready; false when that fails.
    bool start(int nodes, const std::string& folder);
    void stop();

    int size() const { return static_cast<int>(servers_.size()); }
    int port(int node) const { return servers_[node]->port(); }
    // Runs redis-cli on a node with the given arguments; its output, or
    // empty when it failed.
    std::string cli(int node, const std::vector<std::string>& arguments) const;

private:
    bool createCluster() const;
    bool clusterReady() const;

    std::string folder_;
    mutable int cliRuns_ = 0;
    std::vector<std::unique_ptr<RedisServerProcess>> servers_;
};
