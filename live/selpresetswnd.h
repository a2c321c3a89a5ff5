#pragma once
// The selection palette of one profile in one mode: a row of pickers, the dimmer pickers first
// (the several-beam group, then the single-beam group, each merged into one picker when its
// dimmers share their preset ranges), then one picker per other preset channel. The presets
// window keeps one row per profile and mode met.

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class CPatchFixture;
class CProfileChannel;
class CProjectDoc;
class CProjectProfile;
class CSelPresetWnd;
class QHBoxLayout;

class CSelPresetsWnd : public QWidget
{
    Q_OBJECT

public:
    // Built for the profile of `fixture`, the reference fixture of the selection. With
    // showToggles the activation toggles are up from the start (program editing).
    CSelPresetsWnd(CProjectDoc& doc, const CPatchFixture* fixture, bool showToggles,
        QWidget* parent = nullptr);
    ~CSelPresetsWnd() override;

    // Whether the row was built for this profile: the same record in the same mode, so that a
    // profile replaced or reworked since gets a row of its own.
    bool IsFor(const CProjectProfile* profile) const;
    const QList<CSelPresetWnd*>& Pickers() const { return m_pickers; }
    const CProfileChannel* MergedDimmer() const { return m_mergedDimmer.get(); }

    void UpdatePresets(const CPatchFixture* fixture);
    // Every picker with tighter margins, where the presets window is short of room.
    void SetCompact(bool compact);
    void ShowModeToggles();
    void HideModeToggles();
    // Every toggle from the current item's driven channels over the selected fixtures.
    void UpdateActivState();

private:
    void AddDimmerPickers(const CProjectProfile& profile, QHBoxLayout* layout, bool master);
    void AddPicker(CSelPresetWnd* picker, QHBoxLayout* layout);

    CProjectDoc& m_doc;
    const CProjectProfile* m_profile; // not owned: the document's; compared, never read
    int m_mode;
    QString m_path;
    std::unique_ptr<CProfileChannel> m_mergedDimmer;
    QList<CSelPresetWnd*> m_pickers; // children
};
