#pragma once

// A small CLAP host for the tests and the bench: loads a module by path, makes an
// instance of one of its plug-ins and drives it as a host does, recording what the
// plug-in asks of the host.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clap/entry.h"
#include "clap/ext/params.h"
#include "clap/plugin-factory.h"

namespace vorla::claphost {

class ClapModule {
public:
    // Null and a message in `error` when the file cannot be loaded or is no CLAP module.
    static std::unique_ptr<ClapModule> load(const std::string& path, std::string& error);
    ~ClapModule();
    ClapModule(const ClapModule&) = delete;
    ClapModule& operator=(const ClapModule&) = delete;

    const clap_plugin_entry_t& entry() const { return *entryPtr; }
    const clap_plugin_factory_t& factory() const { return *factoryPtr; }

private:
    ClapModule(void* library, const clap_plugin_entry_t* entry) : library(library), entryPtr(entry) {}
    void* library;
    const clap_plugin_entry_t* entryPtr;
    const clap_plugin_factory_t* factoryPtr = nullptr;
};

// An event the plug-in sent: a gesture begin or end, or a value.
struct SentEvent {
    uint16_t type;
    clap_id param;
    double value;
};

class ClapInstance {
public:
    // Created and initialised; null and a message in `error` on failure.
    static std::unique_ptr<ClapInstance> create(const ClapModule& module, const char* id, std::string& error);
    // Stops, deactivates and destroys the plug-in, as a host closing a project does.
    ~ClapInstance();
    ClapInstance(const ClapInstance&) = delete;
    ClapInstance& operator=(const ClapInstance&) = delete;

    const clap_plugin_t* plugin() const { return pluginPtr; }
    // The plug-in's extension, or null.
    template <class Extension>
    const Extension* extension(const char* id) const
    {
        return static_cast<const Extension*>(pluginPtr->get_extension(pluginPtr, id));
    }

    // Activates and starts processing with `channels` in and out, in buffers of
    // `maxFrames` samples of both sizes.
    bool activate(double sampleRate, uint32_t maxFrames, int channels);
    void setInput(int channel, int frame, double value);
    double output(int channel, int frame) const;
    // A parameter value for the next process or flush.
    void queueValue(clap_id param, double value, uint32_t time = 0);
    // One block from the input buffers to the output buffers (the same buffers
    // with `inPlace`), in 32- or 64-bit samples.
    clap_process_status process(uint32_t frames, bool doubles = false, bool inPlace = false);
    void flush();
    const std::vector<SentEvent>& sent() const { return sentEvents; }
    void clearSent() { sentEvents.clear(); }

    // The state through streams that move at most `chunk` bytes per call.
    bool saveState(std::vector<uint8_t>& bytes, size_t chunk);
    bool loadState(const std::vector<uint8_t>& bytes, size_t chunk);

    // What the plug-in asked of the host.
    int flushRequests() const { return flushRequestCount; }
    int valueRescans() const { return valueRescanCount; }
    const std::vector<std::pair<uint32_t, uint32_t>>& resizeRequests() const { return resizes; }
    size_t timerCount() const { return timers.size(); }
    // Calls every registered timer once, as the host's main loop does when they are due.
    void runTimers();

private:
    struct Timer {
        clap_id id;
        uint32_t period;
    };
    ClapInstance();
    static ClapInstance& of(const clap_host_t* host) { return *static_cast<ClapInstance*>(host->host_data); }
    static const void* hostExtension(const clap_host_t* host, const char* id);

    clap_host_t host {};
    const clap_plugin_t* pluginPtr = nullptr;
    bool active = false;
    int channels = 0;
    uint32_t maxFrames = 0;
    std::vector<clap_event_param_value_t> queued;
    std::vector<SentEvent> sentEvents;
    std::vector<std::vector<float>> floats;    // inputs, then outputs
    std::vector<std::vector<double>> doubles;  // same layout
    std::vector<float*> floatPointers;         // what one process call hands over
    std::vector<double*> doublePointers;
    std::atomic<int> flushRequestCount {0};
    int valueRescanCount = 0;
    std::vector<std::pair<uint32_t, uint32_t>> resizes;
    std::vector<Timer> timers;
    clap_id nextTimer = 1;
    bool lastDoubles = false;
};

}  // namespace vorla::claphost
