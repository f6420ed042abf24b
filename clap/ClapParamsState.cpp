// The parameter and state faces of the CLAP binding.
#include <cstring>

#include "ClapPlugin.h"
#include "TextCopy.h"

const PlugParam* ClapPlugin::ListedParam(clap_id id) const
{
    const PlugParam* param = id < clap_id(plug_->ParamCount()) ? plug_->Param(int(id)) : nullptr;
    return param && param->Kind() != kUnsetParam ? param : nullptr;
}

// As the description has it; every kind but the continuous one moves in whole steps.
bool ClapPlugin::ParamInfo(uint32_t listIndex, clap_param_info_t& info) const
{
    if (listIndex >= listed_.size()) return false;
    const int index = listed_[listIndex];
    const ParamDescription& param = product_.params[index];
    info = clap_param_info_t {};
    info.id = clap_id(index);
    info.flags = CLAP_PARAM_IS_AUTOMATABLE;
    if (param.kind != kDoubleParam) info.flags |= CLAP_PARAM_IS_STEPPED;
    if (index == bypass_) info.flags |= CLAP_PARAM_IS_BYPASS;
    CopyText(info.name, param.name);
    info.min_value = param.minimum;
    info.max_value = param.maximum;
    info.default_value = param.defaultValue;
    return true;
}

// The same bytes as the VST3 binding's state: the parameter block, then the host
// bypass flag. The state is copied under the plug-in lock and the host's stream is
// talked to outside it.
bool ClapPlugin::SaveState(const clap_ostream_t& stream)
{
    if (!stream.write) return false;
    StateChunk state;
    if (!plug_->SaveHostState(state)) return false;
    const auto* bytes = static_cast<const unsigned char*>(state.Data());
    for (int64_t done = 0; done < state.Size();) {
        const int64_t written = stream.write(&stream, bytes + done, uint64_t(state.Size() - done));
        if (written <= 0 || written > state.Size() - done) return false;
        done += written;
    }
    return true;
}

// Exactly the state's size is read, however few bytes each call delivers; a
// stream that ends before, goes on after or fails is refused with nothing changed.
// The host is asked to read the restored values again, after the plug-in lock is
// released.
bool ClapPlugin::LoadState(const clap_istream_t& stream)
{
    if (!stream.read) return false;
    StateChunk incoming;
    if (!plug_->SaveHostState(incoming)) return false;
    auto* bytes = static_cast<unsigned char*>(incoming.Data());
    const int64_t size = incoming.Size();
    for (int64_t done = 0; done < size;) {
        const int64_t read = stream.read(&stream, bytes + done, uint64_t(size - done));
        if (read <= 0 || read > size - done) return false;
        done += read;
    }
    unsigned char extra = 0;
    if (stream.read(&stream, &extra, 1) != 0) return false;
    if (!plug_->RestoreHostState(bytes, int32_t(size))) return false;
    if (hostParams_ && hostParams_->rescan) hostParams_->rescan(host_, CLAP_PARAM_RESCAN_VALUES);
    return true;
}
