-- Drives Ardour headless (ardour7-lua on the dummy backend) through VORLA, for
-- scripts/try-ardour, which reads what this prints, fields apart by tabs:
--   LIST <type> <unique id> <name>          VORLA's entries in Ardour's plug-in list
--   FILE <track> <stage> <channel> <path>   a file Ardour wrote; the stages:
--       in        the track bounced up to VORLA
--       out       the track bounced through VORLA
--       bypassed  the same with Ardour's bypass on
--       reopened  the same once the session was saved, closed and loaded again
--       enabled   the same once a track saved bypassed was switched on again
--       preset    the same once an Ardour preset of the settings was loaded over
--                 the defaults
--       export    Ardour's export of the master bus, the stereo track soloed (one
--                 file, channel 0, all channels in it)
--   PARAM <track> <label> <value>           a VORLA parameter as Ardour holds it
--   FAIL <what>                             something Ardour or VORLA did wrong
--   DONE <phase> <failures>                 the phase ran to its end
--
--   ardour7-lua try-vorla.lua make   DIR NAME RATE BLOCK LABEL=VALUE...
--     creates the session at RATE Hz on BLOCK-frame cycles, lists the plug-ins,
--     makes the tracks with VORLA at those settings, records the dummy backend's
--     noise onto them, bounces, saves, closes.
--   ardour7-lua try-vorla.lua reopen DIR NAME RATE BLOCK LABEL=VALUE...
--     loads the saved session, checks VORLA's parameters came back, bounces again,
--     saves and loads a preset, exports each stereo track (at the session's rate
--     and the engine's default cycle: RATE and BLOCK are not used).

local STEREO_URI = "https://www.quillmarsh.example/vorla#stereo"
local MONO_URI = "https://www.quillmarsh.example/vorla#mono"
local VST3_NAME = "VORLA"

-- Each track: its inputs, the VORLA it carries (LV2 by URI, VST3 by name), and
-- whether it is saved with Ardour's bypass on (LV2's lv2:enabled port, VST3's
-- bypass parameter).
local TRACKS = {
    { name = "Stereo LV2", inputs = 2, type = ARDOUR.PluginType.LV2, id = STEREO_URI },
    { name = "Mono LV2", inputs = 1, type = ARDOUR.PluginType.LV2, id = MONO_URI, bypassed = true },
    { name = "Stereo VST3", inputs = 2, type = ARDOUR.PluginType.VST3, id = VST3_NAME, bypassed = true },
    { name = "Mono VST3", inputs = 1, type = ARDOUR.PluginType.VST3, id = VST3_NAME },
}

local LEAD_IN_SECONDS = 1      -- silence before the take, for renderers starting cold
local TAKE_SECONDS = 3
-- The knobs glide towards new values by a share per processing block; at Ardour's
-- blocks, a few seconds of running leave far less than float rounding of the way.
local SETTLE_SECONDS = 5

-- An export preset of our own on Ardour's "BWAV 32float Export" format: 32-bit float
-- samples, no dither, no normalising, no added silence.
local EXPORT_PRESET_ID = "5e0a3c52-8f7e-4d2a-9b1e-7a0c2f4d6b11"
local EXPORT_PRESET = [[<?xml version="1.0" encoding="UTF-8"?>
<ExportPreset id="]] .. EXPORT_PRESET_ID .. [[" name="VORLA trial: 32-bit float WAV">
  <ExportFormat id="20b4ab09-6452-4cb3-bd66-b921cdbd2942"/>
  <ExportFilename>
    <Folder relative="1" path="export"/>
    <Field name="timespan" enabled="1"/>
  </ExportFilename>
</ExportPreset>
]]

local failures = 0
local function fail(what)
    failures = failures + 1
    print("FAIL " .. what)
end

local function parse_settings(first)
    local settings = {}
    for i = first, #arg do
        local label, value = arg[i]:match("^(.-)=(.+)$")
        assert(label and tonumber(value), "a setting is LABEL=VALUE: " .. arg[i])
        settings[#settings + 1] = { label = label, value = tonumber(value) }
    end
    return settings
end

local function type_name(t)
    if t == ARDOUR.PluginType.LV2 then return "LV2" end
    if t == ARDOUR.PluginType.VST3 then return "VST3" end
    return tostring(t)
end

local function list_vorla()
    local seen = {}
    for p in ARDOUR.LuaAPI.list_plugins():iter() do
        if p.creator == "Quillmarsh" then
            print(string.format("LIST\t%s\t%s\t%s", type_name(p.type), p.unique_id, p.name))
            seen[type_name(p.type)] = true
        end
    end
    if not seen.LV2 then fail("Ardour lists no VORLA LV2") end
    if not seen.VST3 then fail("Ardour lists no VORLA VST3") end
end

-- The index Ardour's LuaAPI gives each control input, by its label.
local function control_indices(proc)
    local plug = proc:to_insert():plugin(0)
    local indices, n = {}, 0
    for j = 0, plug:parameter_count() - 1 do
        if plug:parameter_is_control(j) and plug:parameter_is_input(j) then
            indices[plug:parameter_label(j)] = n
            n = n + 1
        end
    end
    return indices
end

local function track_named(name)
    local route = Session:route_by_name(name)
    if route:isnil() then return nil end
    return route:to_track()
end

local function vorla_on(route)
    local proc = route:nth_plugin(0)
    if proc:isnil() then return nil end
    return proc
end

local function apply_settings(track, proc, settings)
    local indices = control_indices(proc)
    for _, s in ipairs(settings) do
        local n = indices[s.label]
        if not n then
            fail(track.name .. ": no parameter " .. s.label)
        elseif not ARDOUR.LuaAPI.set_processor_param(proc, n, s.value) then
            fail(track.name .. ": Ardour refused " .. s.label .. "=" .. s.value)
        end
    end
end

-- Prints every setting's parameter as Ardour holds it, and fails those that differ.
local function check_settings(track, proc, settings)
    local indices = control_indices(proc)
    for _, s in ipairs(settings) do
        local n = indices[s.label]
        if n then
            local value = ARDOUR.LuaAPI.get_processor_param(proc, n, true)
            print(string.format("PARAM\t%s\t%s\t%.9g", track.name, s.label, value))
            if math.abs(value - s.value) > 1e-6 then
                fail(string.format("%s: %s is %.9g, set to %.9g", track.name, s.label, value, s.value))
            end
        else
            fail(track.name .. ": no parameter " .. s.label)
        end
    end
end

local function bounce(track, route, proc, stage, include, last)
    local region = route:bounce_range(0, last, ARDOUR.InterThreadInfo(), proc, include, track.name .. " " .. stage)
    if region:isnil() then
        fail(track.name .. ": the " .. stage .. " bounce made no region")
        return
    end
    local audio = region:to_audioregion()
    for c = 0, audio:n_channels() - 1 do
        print(string.format("FILE\t%s\t%s\t%d\t%s", track.name, stage, c, region:source(c):to_filesource():path()))
    end
end

-- The end of the recorded take, the same on every track.
local function take_end(route)
    local last = 0
    for r in route:playlist():region_list():iter() do
        last = math.max(last, r:position():samples() + r:length():samples())
    end
    return last
end

local function record_take(lead_in)
    Session:request_locate(lead_in, false, ARDOUR.LocateTransportDisposition.MustStop,
                           ARDOUR.TransportRequestSource.TRS_UI)
    sleep(SETTLE_SECONDS)
    Session:maybe_enable_record(false)
    Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
    sleep(TAKE_SECONDS)
    Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
    sleep(1)
    Session:disable_record(false, false)
end

local function make(dir, name, settings, rate, block)
    -- The dummy backend's inputs play noise: ardour7-lua has no import, so the
    -- material reaches the tracks as a recording does.
    local backend = AudioEngine:set_backend("None (Dummy)", "", "")
    backend:set_device_name("Pink Noise")
    if backend:set_buffer_size(block) ~= 0 then fail("the dummy backend refused " .. block .. "-frame cycles") end
    if not create_session(dir, name, rate) then
        fail("Ardour made no session")
        return
    end
    list_vorla()
    for _, track in ipairs(TRACKS) do
        local route = Session:new_audio_track(track.inputs, 2, nil, 1, track.name,
                                              ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal,
                                              true):front()
        local proc = ARDOUR.LuaAPI.new_plugin(Session, track.id, track.type, "")
        if proc:isnil() then
            fail(track.name .. ": Ardour made no " .. type_name(track.type) .. " " .. track.id)
        elseif route:add_processor_by_index(proc, 0, nil, true) ~= 0 then
            fail(track.name .. ": Ardour did not insert VORLA")
        else
            apply_settings(track, proc, settings)
        end
        route:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
    end
    local lead_in = rate * LEAD_IN_SECONDS
    record_take(lead_in)
    for _, track in ipairs(TRACKS) do
        local route = track_named(track.name)
        local proc = vorla_on(route)
        local last = take_end(route)
        if last <= lead_in then fail(track.name .. ": nothing was recorded") end
        if proc and last > lead_in then
            check_settings(track, proc, settings)
            bounce(track, route, proc, "in", false, last)
            bounce(track, route, proc, "out", true, last)
        end
    end
    -- Saved before the bypassed bounces, so that the session holds the bypass as the
    -- user set it, whatever a bounce does to it.
    for _, track in ipairs(TRACKS) do
        if track.bypassed then vorla_on(track_named(track.name)):to_insert():enable(false) end
    end
    sleep(1)
    Session:save_state("", false, false, false, false, false)
    for _, track in ipairs(TRACKS) do
        local route = track_named(track.name)
        if track.bypassed then bounce(track, route, vorla_on(route), "bypassed", true, take_end(route)) end
    end
    close_session()
end

local function write_export_preset()
    local folder = os.getenv("HOME") .. "/.config/ardour7/export"
    os.execute("mkdir -p '" .. folder .. "'")
    local file = assert(io.open(folder .. "/vorla-trial.preset", "w"))
    file:write(EXPORT_PRESET)
    file:close()
end

-- The master bus carries the soloed track alone; a stereo track reaches it through
-- the panner at unity, a mono one would at -3 dB, so only stereo tracks are exported.
-- Tracks play from disk, so VORLA hears silence until the export rolls.
local function export_stereo_tracks(dir)
    for route in Session:get_tracks():iter() do
        route:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
        route:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorDisk, PBD.GroupControlDisposition.NoGroup)
    end
    for _, track in ipairs(TRACKS) do
        local route = track_named(track.name)
        if route and track.inputs == 2 then
            route:solo_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
            sleep(SETTLE_SECONDS)
            local export = Session:simple_export()
            local file = track.name:gsub(" ", "-") .. "-export"
            export:set_name(file)
            export:set_folder(dir .. "/export")
            export:set_range(0, take_end(route))
            if not export:set_preset(EXPORT_PRESET_ID) then
                fail("Ardour does not know the export preset")
            elseif not export:run_export() then
                fail(track.name .. ": Ardour's export failed")
            else
                print(string.format("FILE\t%s\texport\t0\t%s/export/%s.wav", track.name, dir, file))
            end
            route:solo_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
        end
    end
    -- Ardour 7.3 can corrupt its heap when the session's end is what collects an
    -- export object, so the objects go while the session still stands.
    collectgarbage()
end

-- Ardour's own presets (LV2: a bundle in ~/.lv2; VST3: a .vstpreset file) of the
-- settings, loaded over the defaults, must bring back the settings and the sound.
local function preset_round_trip(settings)
    for _, track in ipairs(TRACKS) do
        local insert = vorla_on(track_named(track.name)):to_insert()
        local plug = insert:plugin(0)
        local label = "VORLA trial " .. track.name
        if not plug:save_preset(label).valid then
            fail(track.name .. ": Ardour saved no preset")
        else
            insert:reset_parameters_to_default()
            -- Ardour hands a VST3 module the defaults with its next block; a preset
            -- loaded before that block comes would be overwritten by them.
            sleep(1)
            local record = plug:preset_by_label(label)
            if not (record and plug:load_preset(record)) then fail(track.name .. ": Ardour loaded no preset") end
        end
    end
    sleep(SETTLE_SECONDS)
    for _, track in ipairs(TRACKS) do
        local route = track_named(track.name)
        check_settings(track, vorla_on(route), settings)
        bounce(track, route, vorla_on(route), "preset", true, take_end(route))
    end
end

local function reopen(dir, name, settings)
    write_export_preset()
    if not load_session(dir, name) then
        fail("Ardour did not load the saved session")
        return
    end
    sleep(SETTLE_SECONDS)
    for _, track in ipairs(TRACKS) do
        local route = track_named(track.name)
        local proc = route and vorla_on(route)
        if not proc then
            fail(track.name .. ": VORLA is gone after reopening")
        else
            local last = take_end(route)
            check_settings(track, proc, settings)
            if proc:to_insert():enabled() == (track.bypassed == true) then
                fail(track.name .. ": Ardour's bypass did not come back")
            end
            bounce(track, route, proc, "reopened", true, last)
            if track.bypassed then
                -- Bypassed, the core did not run, so its knobs start gliding now.
                proc:to_insert():enable(true)
                sleep(SETTLE_SECONDS)
                bounce(track, route, proc, "enabled", true, last)
            end
        end
    end
    preset_round_trip(settings)
    export_stereo_tracks(dir)
    close_session()
end

local phases = { make = make, reopen = reopen }
local phase = phases[arg[1]]
local rate, block = tonumber(arg[4]), tonumber(arg[5])
assert(phase and arg[3] and rate and block, "usage: try-vorla.lua make|reopen DIR NAME RATE BLOCK LABEL=VALUE...")
phase(arg[2], arg[3], parse_settings(6), rate, block)
print("DONE " .. arg[1] .. " " .. failures)
