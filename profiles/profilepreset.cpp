/*
 * Gives a preset the defaults that depend on its kind and keeps its channel links, which it does
 * not own, in order. The kind decides whether the default flag survives a copy, which parameters
 * SetTypeDefaults fills in and where in the DMX range DefaultLevel lands, so the kind and the
 * range have to be set before those calls.
 */
#include "profiles/profilepreset.h"

CProfilePreset::CProfilePreset(const CProfilePreset& other)
{
    *this = other;
    // The assignment has already copied the kind, so the test runs on the copy's own kind.
    if (!CanBeDefault())
        m_isDefault = false;
    SetLinks(nullptr, nullptr);
}

bool CProfilePreset::CanBeDefault(int kind)
{
    // Tables of kinds read best as rows.
    // clang-format off
    switch (kind) {
    case 0: case 4: case 5: case 6: case 12: case 13: case 15: case 16: case 19: case 20:
    case 26: case 27:
        return true;
    default:
        return false;
    }
    // clang-format on
}

void CProfilePreset::SetTypeDefaults(int n)
{
    // Tables of kinds read best as rows.
    // clang-format off
    switch (m_kind) {
    case 3: case 4: case 6: case 8: case 10: case 11: case 12: case 14: case 24: case 26:
    case 28: case 29: case 32: case 36: case 37: case 39:
        m_showDimmer = true;
        m_parameters.paramMin = 0;
        m_parameters.paramMax = 100;
        break;
    case 5: case 13: case 25: case 27: case 30: case 38:
        // Sets the minimum alone; paramMax stays as it was.
        m_parameters.paramMin = 50;
        break;
    case 9: case 33:
        m_showDimmer = true;
        m_parameters.paramMin = 0;
        m_parameters.paramMax = 720;
        break;
    case 15:
        m_showDimmer = true;
        m_parameters.paramMin = 0;
        m_parameters.paramMax = n;
        break;
    case 16:
        // Integer division: n = 255 gives 127.
        m_parameters.paramMin = n / 2;
        break;
    case 17: case 18:
        m_parameters.paramMin = 10;
        m_parameters.paramMax = 10;
        break;
    case 21: case 22:
        m_showDimmer = true;
        m_parameters.paramMin = 0;
        m_parameters.paramMax = 250;
        break;
    case 34:
        m_showDimmer = true;
        m_parameters.paramMin = 1;
        m_parameters.paramMax = 22;
        break;
    case 35:
        m_parameters.paramMin = 7;
        break;
    default:
        m_parameters.paramMin = 0;
        m_parameters.paramMax = 100;
        break;
    }
    // clang-format on
}

int CProfilePreset::DefaultLevel()
{
    const bool top = m_kind == 4 || m_kind == 12 || m_kind == 15;
    // The sum is computed as int, so 200 + 255 = 455 does not wrap and halves to 227.
    m_dmxDefault = top ? m_dmxEnd : quint8((m_dmxStart + m_dmxEnd) / 2);
    return m_dmxDefault;
}

void CProfilePreset::ForgetChannel(const CProfileChannel* channel)
{
    if (m_partner == channel)
        m_partner = nullptr;
    if (m_targetChannel == channel) {
        // The index must go with the link, because WritePresets falls back to the stored index
        // when there is no linked channel.
        m_targetChannel = nullptr;
        m_parameters.target = -1;
    }
}
