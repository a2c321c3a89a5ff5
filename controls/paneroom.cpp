#include "controls/paneroom.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSplitter>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

int Sum(const QList<int>& sizes)
{
    return std::accumulate(sizes.begin(), sizes.end(), 0);
}

// The extent of a size along the splitter's orientation.
int Along(const QSplitter& splitter, const QSize& size)
{
    return splitter.orientation() == Qt::Vertical ? size.height() : size.width();
}

int Least(const QSplitter& splitter, int index)
{
    const QWidget* pane = splitter.widget(index);
    return Along(splitter, pane->minimumSizeHint().expandedTo(pane->minimumSize()));
}

// What each pane of the splitter can give: none for the pane at index.
QList<int> SpareByPane(const QSplitter& splitter, int index)
{
    const QList<int> sizes = splitter.sizes();
    QList<int> spare;
    for (int i = 0; i < sizes.size(); ++i)
        spare << (i == index ? 0 : std::max(0, sizes[i] - Least(splitter, i)));
    return spare;
}

}

// What the other panes of a splitter gave one of its panes, and what each widget in that pane
// asks for beyond the room the pane has without it.
class CPaneAccount
{
public:
    CPaneAccount(QSplitter& splitter, int index);
    ~CPaneAccount();
    CPaneAccount(const CPaneAccount&) = delete;
    CPaneAccount& operator=(const CPaneAccount&) = delete;

    // The account of the splitter's pane at index, opened where there is none yet.
    static std::shared_ptr<CPaneAccount> Of(QSplitter& splitter, int index);

    bool Keeps(const QSplitter* splitter, int index) const;
    // By pane of the splitter, what it gave.
    QList<int> Taken() const;
    // The room asks for `extra` pixels; after a resize (follow) not where the user dragged the
    // splitter since it last asked otherwise.
    void Ask(const CPaneRoom* room, int extra, bool follow);
    void Leave(const CPaneRoom* room) { m_asks.remove(room); }

private:
    struct CAsk
    {
        int extra = 0;
        bool userSized = false; // the user dragged the splitter since the room last asked
    };

    void Fit(QSplitter& splitter);
    // Sets the splitter's sizes, the accounts of all its panes brought up to date first.
    static void Apply(QSplitter& splitter, const QList<int>& sizes);
    static std::vector<std::weak_ptr<CPaneAccount>>& All();

    QPointer<QSplitter> m_splitter;
    int m_index;
    QList<int> m_taken; // by pane of the splitter
    QList<int> m_set; // the splitter's sizes when they were last set
    QHash<const CPaneRoom*, CAsk> m_asks;
    QMetaObject::Connection m_dragged; // to the splitter's splitterMoved
};

CPaneAccount::CPaneAccount(QSplitter& splitter, int index)
    : m_splitter(&splitter)
    , m_index(index)
    , m_set(splitter.sizes())
{
    m_taken = QList<int>(m_set.size(), 0);
    // Only the user's drag moves the splitter: sizes the program sets do not emit this. The
    // sizes the user set are the splitter's own then: nothing is taken any longer.
    m_dragged = QObject::connect(&splitter, &QSplitter::splitterMoved, &splitter, [this] {
        m_set = m_splitter->sizes();
        m_taken.fill(0);
        for (CAsk& ask : m_asks)
            ask = { 0, true };
    });
}

CPaneAccount::~CPaneAccount()
{
    QObject::disconnect(m_dragged);
}

std::vector<std::weak_ptr<CPaneAccount>>& CPaneAccount::All()
{
    static std::vector<std::weak_ptr<CPaneAccount>> accounts;
    return accounts;
}

std::shared_ptr<CPaneAccount> CPaneAccount::Of(QSplitter& splitter, int index)
{
    std::vector<std::weak_ptr<CPaneAccount>>& accounts = All();
    accounts.erase(
        std::remove_if(accounts.begin(), accounts.end(),
            [](const std::weak_ptr<CPaneAccount>& account) { return account.expired(); }),
        accounts.end());
    for (const std::weak_ptr<CPaneAccount>& kept : accounts) {
        std::shared_ptr<CPaneAccount> account = kept.lock();
        if (account->Keeps(&splitter, index))
            return account;
    }
    auto account = std::make_shared<CPaneAccount>(splitter, index);
    accounts.push_back(account);
    return account;
}

bool CPaneAccount::Keeps(const QSplitter* splitter, int index) const
{
    return splitter && m_splitter == splitter && m_index == index;
}

// A resize of the window changes the splitter's extent, and the splitter shares it out among
// its panes (in proportion to their sizes, or to the panes that stretch): what a pane gave
// grows or shrinks with it. Sizes set, or a pane's least size changed, move room between the
// panes and leave the extent as it was: what was taken stays as it is then.
QList<int> CPaneAccount::Taken() const
{
    const QList<int> sizes = m_splitter ? m_splitter->sizes() : QList<int>();
    if (m_taken.size() != sizes.size() || m_set.size() != sizes.size())
        return QList<int>(sizes.size(), 0);
    if (Sum(sizes) == Sum(m_set))
        return m_taken;
    QList<int> taken = m_taken;
    for (int i = 0; i < taken.size(); ++i) {
        if (m_set[i] > 0)
            taken[i] = int(std::lround(double(m_taken[i]) * sizes[i] / m_set[i]));
    }
    return taken;
}

void CPaneAccount::Ask(const CPaneRoom* room, int extra, bool follow)
{
    CAsk& ask = m_asks[room];
    if (follow && ask.userSized)
        return;
    ask = { std::max(0, extra), false };
    if (m_splitter)
        Fit(*m_splitter);
}

// The pane holds what the neediest widget in it asks: taken from the first panes first, given
// back to the last ones first. What the pane cannot give back (the window left it no more than
// its least size) or another pane cannot have back (it is as large as it may be) is given up.
void CPaneAccount::Fit(QSplitter& splitter)
{
    int wanted = 0;
    for (const CAsk& ask : std::as_const(m_asks))
        wanted = std::max(wanted, ask.extra);
    QList<int> taken = Taken();
    QList<int> sizes = splitter.sizes();
    int change = wanted - Sum(taken);
    if (change > 0) {
        const QList<int> spare = SpareByPane(splitter, m_index);
        for (int i = 0; i < sizes.size() && change > 0; ++i) {
            const int part = std::min(spare[i], change);
            sizes[i] -= part;
            sizes[m_index] += part;
            taken[i] += part;
            change -= part;
        }
    } else {
        int canGive = sizes[m_index] - Least(splitter, m_index);
        for (int i = int(sizes.size()) - 1; i >= 0 && change < 0; --i) {
            const int part = std::min(taken[i], -change);
            const int room = Along(splitter, splitter.widget(i)->maximumSize()) - sizes[i];
            const int back = std::max(0, std::min({ part, canGive, room }));
            sizes[i] += back;
            sizes[m_index] -= back;
            canGive -= back;
            taken[i] -= part;
            change += part;
        }
    }
    if (sizes != splitter.sizes())
        Apply(splitter, sizes);
    else
        m_set = sizes;
    m_taken = taken;
}

void CPaneAccount::Apply(QSplitter& splitter, const QList<int>& sizes)
{
    std::vector<std::shared_ptr<CPaneAccount>> accounts;
    for (const std::weak_ptr<CPaneAccount>& kept : All()) {
        std::shared_ptr<CPaneAccount> account = kept.lock();
        if (account && account->m_splitter == &splitter)
            accounts.push_back(account);
    }
    for (const std::shared_ptr<CPaneAccount>& account : accounts)
        account->m_taken = account->Taken();
    splitter.setSizes(sizes);
    for (const std::shared_ptr<CPaneAccount>& account : accounts)
        account->m_set = splitter.sizes();
}

CPaneRoom::CPaneRoom(QWidget* pane, Qt::Orientation orientation)
    : m_pane(pane)
    , m_orientation(orientation)
{
}

CPaneRoom::~CPaneRoom()
{
    if (m_account)
        m_account->Leave(this);
}

QSplitter* CPaneRoom::Splitter(int* index) const
{
    QWidget* row = m_pane;
    for (QWidget* above = m_pane->parentWidget(); above; above = above->parentWidget()) {
        auto* splitter = qobject_cast<QSplitter*>(above);
        if (splitter && splitter->orientation() == m_orientation) {
            *index = splitter->indexOf(row);
            return *index >= 0 ? splitter : nullptr;
        }
        row = above;
    }
    return nullptr;
}

CPaneAccount* CPaneRoom::Account()
{
    int index = -1;
    QSplitter* splitter = Splitter(&index);
    if (m_account && !m_account->Keeps(splitter, index)) {
        m_account->Leave(this);
        m_account.reset();
    }
    if (splitter && !m_account)
        m_account = CPaneAccount::Of(*splitter, index);
    return m_account.get();
}

int CPaneRoom::Spare() const
{
    int index = -1;
    const QSplitter* splitter = Splitter(&index);
    return splitter ? Sum(SpareByPane(*splitter, index)) : 0;
}

int CPaneRoom::Taken()
{
    const CPaneAccount* account = Account();
    return account ? Sum(account->Taken()) : 0;
}

void CPaneRoom::Hold(int extra)
{
    if (CPaneAccount* account = Account())
        account->Ask(this, extra, false);
}

void CPaneRoom::Follow(int extra)
{
    if (CPaneAccount* account = Account())
        account->Ask(this, extra, true);
}
