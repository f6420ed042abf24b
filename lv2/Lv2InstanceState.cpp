// The LV2 state of an instance: one property holding the same bytes as the VST3
// binding's state, the parameter block followed by the host-bypass flag.
#include "Lv2Instance.h"

LV2_State_Status Lv2Instance::Save(LV2_State_Store_Function store, LV2_State_Handle handle, const LV2_Feature* const*)
{
    if (!store) return LV2_STATE_ERR_UNKNOWN;
    if (!stateKey_) return LV2_STATE_ERR_NO_FEATURE;
    StateChunk state;
    if (!plug_->SaveHostState(state)) return LV2_STATE_ERR_UNKNOWN;
    return store(handle, stateKey_, state.Data(), size_t(state.Size()), chunkType_,
                 LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

// A property of another type or size is refused and nothing changes. After a
// restore the ports count as showing the restored values, so the exact values stay
// until the host moves a port away from them (see the class comment).
LV2_State_Status Lv2Instance::Restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                                      const LV2_Feature* const*)
{
    if (!retrieve) return LV2_STATE_ERR_UNKNOWN;
    if (!stateKey_) return LV2_STATE_ERR_NO_FEATURE;
    size_t size = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    const void* data = retrieve(handle, stateKey_, &size, &type, &flags);
    if (!data) return LV2_STATE_ERR_NO_PROPERTY;
    if (type != chunkType_) return LV2_STATE_ERR_BAD_TYPE;
    PlugLock::Guard guard(plug_->Lock());
    if (size > size_t(INT32_MAX) || !plug_->RestoreHostState(data, int32_t(size))) return LV2_STATE_ERR_UNKNOWN;
    MarkControlsSeen();
    return LV2_STATE_SUCCESS;
}
