#include "profiles/profilepreset.h"

CProfilePreset::CProfilePreset(const CProfilePreset& other)
{
    *this = other;
    if (!CanBeDefault())
        isDefault = false;
    partner = nullptr;
    targetChannel = nullptr;
}

bool CProfilePreset::CanBeDefault(int kind)
{
    switch (kind) {
    case 0: case 4: case 5: case 6: case 12: case 13: case 15: case 16: case 19: case 20:
    case 26: case 27:
        return true;
    default:
        return false;
    }
}

void CProfilePreset::SetTypeDefaults(int n)
{
    switch (kind) {
    case 3: case 4: case 6: case 8: case 10: case 11: case 12: case 14: case 24: case 26:
    case 28: case 29: case 32: case 36: case 37: case 39:
        showDimmer = true;
        paramMin = 0;
        paramMax = 100;
        break;
    case 5: case 13: case 25: case 27: case 30: case 38:
        paramMin = 50;
        break;
    case 9: case 33:
        showDimmer = true;
        paramMin = 0;
        paramMax = 720;
        break;
    case 15:
        showDimmer = true;
        paramMin = 0;
        paramMax = n;
        break;
    case 16:
        paramMin = n / 2;
        break;
    case 17: case 18:
        paramMin = 10;
        paramMax = 10;
        break;
    case 21: case 22:
        showDimmer = true;
        paramMin = 0;
        paramMax = 250;
        break;
    case 34:
        showDimmer = true;
        paramMin = 1;
        paramMax = 22;
        break;
    case 35:
        paramMin = 7;
        break;
    default:
        paramMin = 0;
        paramMax = 100;
        break;
    }
}

int CProfilePreset::DefaultLevel()
{
    const bool top = kind == 4 || kind == 12 || kind == 15;
    dmxDefault = top ? dmxEnd : quint8((dmxStart + dmxEnd) / 2);
    return dmxDefault;
}
