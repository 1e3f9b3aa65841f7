// The selection helpers of the paired lists on a real list, with selections made item by
// item as clicks make them (many ranges), and the partner list kept in step.
#include "platform/paired_list.h"
#include "platform/text_list.h"
#include "support/test_helpers.h"

#include <QListWidget>
#include <QTest>

#include <algorithm>

using namespace vexkor;
using namespace vexkor::test;

class TestPairedList : public QObject {
    Q_OBJECT
private slots:
    void selectionHelpers_data();
    void selectionHelpers();
    void selectAllAfterScatteredClicks();
    void appendManyKeepsPartnerInStep();
    void removeManyKeepsPartnerInStep();
    void removeFewKeepsTheOthersSelected();
    void removeRuns_data();
    void removeRuns();
    void growInsertsWhatIsMissing_data();
    void growInsertsWhatIsMissing();
    void swapMovesTextAndPartner();
};

namespace {

QListWidget* listOf(int count, const QList<int>& clicked) {
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < count; ++i)
        list->addItem(QStringLiteral("T%1").arg(i));
    for (int row : clicked)
        list->item(row)->setSelected(!list->item(row)->isSelected());
    return list;
}

QList<int> complement(int count, const QList<int>& rows) {
    QList<int> rest;
    for (int i = 0; i < count; ++i) {
        if (!rows.contains(i))
            rest << i;
    }
    return rest;
}

} // namespace

void TestPairedList::selectionHelpers_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("clicked"); // a row clicked twice is selected no more
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("empty list") << 0 << QList<int>{} << QList<int>{};
    QTest::newRow("none") << 5 << QList<int>{} << QList<int>{};
    QTest::newRow("one") << 5 << QList<int>{3} << QList<int>{3};
    QTest::newRow("clicked out of order") << 6 << QList<int>{4, 0, 2} << QList<int>{0, 2, 4};
    QTest::newRow("a run and a single") << 8 << QList<int>{1, 2, 3, 6} << QList<int>{1, 2, 3, 6};
    QTest::newRow("clicked twice") << 5 << QList<int>{1, 2, 1} << QList<int>{2};
    QTest::newRow("first and last") << 4 << QList<int>{0, 3} << QList<int>{0, 3};
    QTest::newRow("all by clicks") << 3 << QList<int>{0, 1, 2} << QList<int>{0, 1, 2};
}

void TestPairedList::selectionHelpers() {
    QFETCH(int, count);
    QFETCH(QList<int>, clicked);
    QFETCH(QList<int>, selected);
    std::unique_ptr<QListWidget> list(listOf(count, clicked));
    QCOMPARE(selectedRows(list.get()), selected);
    QCOMPARE(list->selectedItems().size(), selected.size());

    invertSelection(list.get());
    const QList<int> inverted = complement(count, selected);
    QCOMPARE(selectedRows(list.get()), inverted);
    for (int i = 0; i < count; ++i)
        QCOMPARE(list->item(i)->isSelected(), inverted.contains(i));
    QCOMPARE(list->selectedItems().size(), inverted.size());

    invertSelection(list.get());
    QCOMPARE(selectedRows(list.get()), selected);

    selectAll(list.get());
    QCOMPARE(selectedRows(list.get()), complement(count, {}));
    selectOnly(list.get(), count - 1);
    QCOMPARE(selectedRows(list.get()), count > 0 ? QList<int>{count - 1} : QList<int>{});
    if (count > 0)
        QCOMPARE(list->currentRow(), count - 1);
}

void TestPairedList::selectAllAfterScatteredClicks() {
    std::unique_ptr<QListWidget> list(listOf(1000, {}));
    for (int i = 0; i < 1000; i += 2)
        list->item(i)->setSelected(true);
    selectAll(list.get());
    QCOMPARE(list->selectedItems().size(), 1000);
    std::vector<char> mask(1000, 0);
    mask[7] = mask[8] = mask[999] = 1;
    selectRows(list.get(), mask);
    QCOMPARE(selectedRows(list.get()), (QList<int>{7, 8, 999}));
}

void TestPairedList::appendManyKeepsPartnerInStep() {
    TextList list;
    const auto tester = modelTester(list.model());
    QStringList partner{QStringLiteral("a-line")};
    list.setTexts({QStringLiteral("a")});
    appendPaired(&list, partner, QStringList{QStringLiteral("b"), QStringLiteral("c")},
                 QStringList{QStringLiteral("b-line"), QStringLiteral("c-line")});
    QCOMPARE(itemTexts(&list), (QStringList{"a", "b", "c"}));
    QCOMPARE(partner, (QStringList{"a-line", "b-line", "c-line"}));
}

void TestPairedList::removeManyKeepsPartnerInStep() {
    TextList list;
    const auto tester = modelTester(list.model());
    QStringList partner;
    QStringList texts;
    for (int i = 0; i < 100; ++i) {
        texts << QString::number(i);
        partner << QStringLiteral("line %1").arg(i);
    }
    setItems(&list, texts);
    QList<int> rows;
    for (int i = 0; i < 100; i += 3)
        rows << i; // more than a few: the list is made anew
    removePaired(&list, partner, rows);
    QCOMPARE(list.count(), 100 - rows.size());
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(partner[i], QStringLiteral("line ") + list.text(i));
}

void TestPairedList::removeFewKeepsTheOthersSelected() {
    TextList list;
    const auto tester = modelTester(list.model());
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList partner{"a-line", "b-line", "c-line", "d-line"};
    setItems(&list, {"a", "b", "c", "d"});
    list.setRowSelected(1, true);
    list.setRowSelected(3, true);
    removePaired(&list, partner, {1});
    QCOMPARE(list.texts(), (QStringList{"a", "c", "d"}));
    QCOMPARE(partner, (QStringList{"a-line", "c-line", "d-line"}));
    QCOMPARE(selectedRows(&list), (QList<int>{2}));
}

// Rows in runs of neighbours and rows scattered over more runs than are taken out one by
// one: the same rows go and the partner stays in step. Where runs are taken out, a row left
// selected stays selected (a list made anew has no selection to keep).
void TestPairedList::removeRuns_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("keptSelected"); // a row not removed, selected before; -1: none
    QList<int> longRun;
    for (int i = 10; i < 990; ++i)
        longRun << i;
    QList<int> runs;
    for (int start : {0, 5, 6, 40, 97})
        for (int i = start; i < std::min(start + 3, 100); ++i)
            if (!runs.contains(i))
                runs << i;
    std::sort(runs.begin(), runs.end());
    QList<int> scattered;
    for (int i = 1; i < 1000; i += 2)
        scattered << i;
    QList<int> scatteredRuns;
    for (int i = 0; i < 1000; i += 5)
        scatteredRuns << i << i + 1;
    QTest::newRow("one row") << 4 << QList<int>{2} << 0;
    QTest::newRow("the whole list") << 50 << complement(50, {}) << -1;
    QTest::newRow("one long run") << 1000 << longRun << 995;
    QTest::newRow("a few runs, the last at the end") << 100 << runs << 50;
    QTest::newRow("every second row") << 1000 << scattered << -1;
    QTest::newRow("many runs of two") << 1000 << scatteredRuns << -1;
}

void TestPairedList::removeRuns() {
    QFETCH(int, count);
    QFETCH(QList<int>, rows);
    QFETCH(int, keptSelected);
    TextList list;
    const auto tester = modelTester(list.model());
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList texts;
    QStringList partner;
    for (int i = 0; i < count; ++i) {
        texts << QString::number(i);
        partner << QStringLiteral("line %1").arg(i);
    }
    setItems(&list, texts);
    if (keptSelected >= 0)
        list.setRowSelected(keptSelected, true);
    removePaired(&list, partner, rows);
    QStringList expected;
    for (int i : complement(count, rows))
        expected << QString::number(i);
    QCOMPARE(list.texts(), expected);
    QCOMPARE(partner.size(), expected.size());
    for (int i = 0; i < partner.size(); ++i)
        QCOMPARE(partner[i], QStringLiteral("line ") + expected[i]);
    if (keptSelected >= 0) {
        const QStringList selected = [&] {
            QStringList out;
            for (int row : selectedRows(&list))
                out << list.text(row);
            return out;
        }();
        QCOMPARE(selected, QStringList{QString::number(keptSelected)});
    }
}

// The list holds some of the rows (given as numbers of the full list); growing it to the full
// list puts the others in where they belong and keeps a selected row selected, or refuses
// and leaves both as they were.
void TestPairedList::growInsertsWhatIsMissing_data() {
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<int>("full");
    QTest::addColumn<bool>("grows");
    QList<int> everyThird;
    for (int i = 0; i < 100; i += 3)
        everyThird << i;
    QTest::newRow("from nothing") << QList<int>{} << 50 << true;
    QTest::newRow("all there already") << complement(20, {}) << 20 << true;
    QTest::newRow("missing at the top") << QList<int>{5, 6, 7} << 8 << true;
    QTest::newRow("missing at the end") << QList<int>{0, 1, 2} << 8 << true;
    QTest::newRow("a few gaps") << QList<int>{1, 2, 5, 9, 10} << 14 << true;
    QTest::newRow("too many gaps") << everyThird << 100 << false;
    QTest::newRow("holds a row the full list has not") << QList<int>{1, 2, 99} << 20 << false;
    QTest::newRow("out of order") << QList<int>{3, 1} << 5 << false;
    QTest::newRow("more than the full list") << complement(6, {}) << 5 << false;
}

void TestPairedList::growInsertsWhatIsMissing() {
    QFETCH(QList<int>, held);
    QFETCH(int, full);
    QFETCH(bool, grows);
    const auto text = [](int i) { return QStringLiteral("T%1").arg(i); };
    const auto line = [](int i) { return QStringLiteral("line %1").arg(i); };
    TextList list;
    const auto tester = modelTester(list.model());
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList heldTexts;
    QStringList partner;
    for (int i : held) {
        heldTexts << text(i);
        partner << line(i);
    }
    setItems(&list, heldTexts);
    const int selected = held.isEmpty() ? -1 : held.constLast();
    if (selected >= 0)
        list.setRowSelected(static_cast<int>(held.size()) - 1, true);
    QStringList texts;
    QStringList data;
    for (int i = 0; i < full; ++i) {
        texts << text(i);
        data << line(i);
    }
    QCOMPARE(growPaired(&list, partner, texts, data), grows);
    if (!grows) {
        QCOMPARE(list.texts(), heldTexts);
        QCOMPARE(partner.size(), heldTexts.size());
        return;
    }
    QCOMPARE(list.texts(), texts);
    QCOMPARE(partner, data);
    if (selected >= 0)
        QCOMPARE(selectedRows(&list), QList<int>{selected});
}

void TestPairedList::swapMovesTextAndPartner() {
    TextList list;
    const auto tester = modelTester(list.model());
    QStringList partner{"a-line", "b-line", "c-line"};
    setItems(&list, {"a", "b", "c"});
    swapPaired(&list, partner, 0, 1);
    QCOMPARE(list.texts(), (QStringList{"b", "a", "c"}));
    QCOMPARE(list.model()->index(1, 0).data().toString(), QStringLiteral("a"));
    QCOMPARE(partner, (QStringList{"b-line", "a-line", "c-line"}));
    QCOMPARE(selectedRows(&list), (QList<int>{1}));
}

QTEST_MAIN(TestPairedList)
#include "tst_paired_list.moc"
