/*
 * Runs an HTTP server on its own thread, bound to a free local port, and lets a test script its
 * answers. Handlers run on the server's threads and the setters on the test's, so the scripted
 * state is guarded by one mutex; a held handler waits on a condition variable until the state
 * changes and it is notified. A hold has to be set before the request it is meant to stop.
 */
#pragma once

// A local server of ours: the catalogue feed at /admin/new_xmlview.php, an icon per game
// at /icons/N.png, and the still of the walkthrough video "walk-1" as the video service
// has it. The feed's and the icons' answers can be held back until the test releases them.
#include "support/pictures.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace lockroom_test {

class CatalogueServer {
public:
    // One element of the feed: a category's element name and the numbers of its games.
    struct Category {
        std::string element;
        std::vector<int> games;
    };

    CatalogueServer() : icon_(pictureOf(100, 100)) {
        server_.Get("/admin/new_xmlview.php",
                    [this](const httplib::Request&, httplib::Response& res) {
                        // Counted before any wait, so a held request already shows; being atomic,
                        // it is read without the mutex.
                        ++feedRequests;
                        std::unique_lock lock(mutex_);
                        // Waiting gives up the mutex, so the test can still call the setters.
                        // Status and body are read afterwards, so a setFeed during the hold
                        // decides the answer.
                        held_.wait(lock, [this] { return !holdFeed_ || over_; });
                        res.status = feedStatus_;
                        res.set_content(feed_, "text/xml");
                    });
        server_.Get(R"(/icons/(\d+)\.png)",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        const int game = std::stoi(req.matches[1]);
                        std::unique_lock lock(mutex_);
                        iconRequests_.push_back(game);
                        // The order is fixed on arrival. After holdIconsAfter(5), requests 1 to 5
                        // pass and the 6th waits, though iconRequests() already lists it.
                        const int order = static_cast<int>(iconRequests_.size());
                        held_.wait(lock, [&] {
                            return over_ || !(order > holdIconsAfter_ || heldGames_.count(game));
                        });
                        if (failing_.count(game)) {
                            res.status = 404;
                            return;
                        }
                        res.set_content(icon_, "image/png");
                    });
        server_.Get("/vi/walk-1/hqdefault.jpg",
                    [this](const httplib::Request&, httplib::Response& res) {
                        res.set_content(icon_, "image/png");
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so url() has its number by then; the loop
        // below keeps the constructor from returning until the server is running.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // over_ frees the handlers still held, whatever holds are set. Without it the shutdown would
    // wait for a handler that nobody releases.
    ~CatalogueServer() {
        {
            std::lock_guard lock(mutex_);
            over_ = true;
        }
        held_.notify_all();
        server_.stop();
        thread_.join();
    }
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    static std::string storePage(int game) {
        return "https://store.example/game/" + std::to_string(game);
    }
    // Game N is titled "Game N", with its icon here and its store page above.
    std::string feedOf(const std::vector<Category>& categories) const {
        std::string xml = "<?xml version=\"1.0\"?><games>";
        for (const Category& c : categories) {
            xml += "<" + c.element + ">";
            for (int n : c.games) {
                const std::string id = std::to_string(n);
                xml += "<data sort=\"" + id + "\"><game_name>Game " + id + "</game_name><icon>" +
                       url() + "/icons/" + id + ".png</icon><goole_play_link>" + storePage(n) +
                       "</goole_play_link><id>" + id + "</id><extra>x</extra></data>";
            }
            xml += "</" + c.element + ">";
        }
        return xml + "</games>";
    }

    void setFeed(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        feed_ = std::move(body);
        feedStatus_ = status;
    }
    void setFeed(const std::vector<Category>& categories) { setFeed(feedOf(categories)); }
    // Held answers wait until release().
    void holdFeed() {
        std::lock_guard lock(mutex_);
        holdFeed_ = true;
    }
    void holdIconsAfter(int count) {
        std::lock_guard lock(mutex_);
        holdIconsAfter_ = count;
    }
    void holdIconsOf(std::set<int> games) {
        std::lock_guard lock(mutex_);
        heldGames_ = std::move(games);
    }
    // Lifts the hold by game number alone; a request held by its order still waits for release().
    void letThrough(int game) {
        {
            std::lock_guard lock(mutex_);
            heldGames_.erase(game);
        }
        held_.notify_all();
    }
    // The check comes after the hold, so a held icon can still be made to fail; release() does not
    // undo it.
    void failIcon(int game) {
        std::lock_guard lock(mutex_);
        failing_.insert(game);
    }
    // Lifts the holds for later requests too, so a test that wants another hold has to set it
    // again.
    void release() {
        {
            std::lock_guard lock(mutex_);
            holdFeed_ = false;
            holdIconsAfter_ = 1 << 30;
            heldGames_.clear();
        }
        held_.notify_all();
    }
    // The games whose icons were asked for, in order.
    std::vector<int> iconRequests() {
        std::lock_guard lock(mutex_);
        return iconRequests_;
    }
    std::atomic<int> feedRequests{0};

private:
    httplib::Server server_;
    std::string icon_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable held_;
    bool over_ = false;
    std::string feed_ = "<games/>";
    int feedStatus_ = 200;
    bool holdFeed_ = false;
    // 1 << 30 is far more requests than a test makes, so by default the count holds back nothing.
    int holdIconsAfter_ = 1 << 30;
    std::set<int> heldGames_;
    std::set<int> failing_;
    std::vector<int> iconRequests_;
};

} // namespace lockroom_test
