#include "ClapPlugin.h"

#include <algorithm>
#include <cstring>

#include "ClapEntryPoints.h"
#include "ProductPlug.h"
#include "clap/ext/latency.h"

namespace {

// The longest block the scratch buffers are sized for, whatever the host says;
// longer blocks are processed in pieces.
constexpr uint32_t kLongestBlockLength = 1 << 16;
// The product's own bypass, by the symbol that never changes, is the parameter the
// host's bypass button drives.
constexpr const char* kBypassSymbol = "bypass";

}  // namespace

ClapPlugin* ClapPlugin::Create(const PlugDescription& product, int channels, const clap_plugin_descriptor_t* descriptor,
                               const clap_host_t* host)
{
    std::unique_ptr<IPlugCLAP> plug = std::make_unique<ProductPlug<IPlugCLAP>>(product);
    if (!plug->LegalIO(channels, channels)) return nullptr;
    // Parameters at their defaults, announced to the engine, as a VST3 host's
    // initialisation leaves them.
    plug->LoadPreset(0);
    return new ClapPlugin(product, std::move(plug), channels, descriptor, host);
}

ClapPlugin::ClapPlugin(const PlugDescription& product, std::unique_ptr<IPlugCLAP> plug, int channels,
                       const clap_plugin_descriptor_t* descriptor, const clap_host_t* host)
    : product_(product), plug_(std::move(plug)), channels_(channels), host_(host)
{
    FillPluginTable(table_);
    table_.desc = descriptor;
    table_.plugin_data = this;
    for (int i = 0; i < product.paramCount; ++i) {
        const ParamDescription& param = product.params[i];
        if (param.kind == kUnsetParam) continue;
        listed_.push_back(i);
        if (param.symbol && std::strcmp(param.symbol, kBypassSymbol) == 0) bypass_ = i;
    }
    plug_->SetEditListener(this);
}

// A host that destroys the instance with its editor open or while active gets the
// editor closed and the processing stopped first.
ClapPlugin::~ClapPlugin()
{
    GuiDestroy();
    Deactivate();
    plug_->SetEditListener(nullptr);
}

ClapPlugin* ClapPlugin::From(const clap_plugin_t* plugin)
{
    return plugin ? static_cast<ClapPlugin*>(plugin->plugin_data) : nullptr;
}

template <class Extension>
const Extension* ClapPlugin::HostExtension(const char* id) const
{
    return host_->get_extension ? static_cast<const Extension*>(host_->get_extension(host_, id)) : nullptr;
}

bool ClapPlugin::Init()
{
    if (initialised_) return true;
    initialised_ = true;
    hostParams_ = HostExtension<clap_host_params_t>(CLAP_EXT_PARAMS);
    if (hostParams_ && !hostParams_->request_flush) hostParams_ = nullptr;
    hostGui_ = HostExtension<clap_host_gui_t>(CLAP_EXT_GUI);
    if (hostGui_ && !hostGui_->request_resize) hostGui_ = nullptr;
    reportedLatency_ = plug_->Latency();
    return true;
}

// Activating an active instance is refused: the host must deactivate it first.
bool ClapPlugin::Activate(double sampleRate, uint32_t maxFrames)
{
    if (!initialised_ || active_ || !plug_->SupportsSampleRate(sampleRate)) return false;
    PlugLock::Guard guard(plug_->Lock());
    if (!plug_->ResizeBlock(int32_t(std::clamp<uint32_t>(maxFrames, 1, kLongestBlockLength)))) return false;
    plug_->SetSampleRate(sampleRate);
    plug_->ResetEngine();
    active_ = true;
    return true;
}

void ClapPlugin::Deactivate() { active_ = false; }

void ClapPlugin::Reset()
{
    PlugLock::Guard guard(plug_->Lock());
    plug_->ResetEngine();
}

// The host hears of a new latency on its main thread: while active, as a request
// to restart the plug-in, which makes it ask again.
void ClapPlugin::OnMainThread()
{
    if (!latencyChanged_.exchange(false)) return;
    reportedLatency_ = plug_->Latency();
    const auto* latency = HostExtension<clap_host_latency_t>(CLAP_EXT_LATENCY);
    if (active_ && host_->request_restart) host_->request_restart(host_);
    else if (!active_ && latency && latency->changed) latency->changed(host_);
}

void ClapPlugin::ReportLatency()
{
    if (plug_->Latency() == reportedLatency_ || latencyChanged_.exchange(true)) return;
    if (host_->request_callback) host_->request_callback(host_);
}

void ClapPlugin::EditQueued()
{
    if (hostParams_) hostParams_->request_flush(host_);
}

void ClapPlugin::EditorResized(int width, int height)
{
    if (hostGui_ && windowOpen_ && width > 0 && height > 0)
        hostGui_->request_resize(host_, uint32_t(width), uint32_t(height));
}
