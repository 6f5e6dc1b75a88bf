#pragma once

#include "R01HostFixture.h"

#include "forms/StandardMessage.h"
#include "forms/U_Preview7.h"
#include "report/ReportViewer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <functional>

// What the R01 window tests put in place of the user: message boxes become a list of texts
// (or go to `onMessage`), and a preview generates every page and returns instead of waiting
// for the user. Restored when the object goes.
class R01WindowSeams {
public:
    explicit R01WindowSeams(std::function<void(const QString&)> onMessage = {})
        : onMessage_(std::move(onMessage))
    {
        previousPresenter_ = forms::setMessagePresenter([this](QWidget*, forms::MessageKind, const QString& text) {
            messages.append(text);
            if (onMessage_)
                onMessage_(text);
        });
        previousRunner_ = TCF_Preview7::setModalRunner([this](TCF_Preview7& preview) {
            ++previews;
            preview.ppViewer1->printToDevices();
            while (preview.ppViewer1->isGenerating())
                QCoreApplication::processEvents();
            previewPages = preview.ppViewer1->pageCount();
        });
    }
    ~R01WindowSeams()
    {
        TCF_Preview7::setModalRunner(previousRunner_);
        forms::setMessagePresenter(previousPresenter_);
    }
    R01WindowSeams(const R01WindowSeams&) = delete;
    R01WindowSeams& operator=(const R01WindowSeams&) = delete;

    // One lot of the fixture's day with one receiving of twelve males on one permit.
    static void addOneLot(R01HostFixture& host)
    {
        const int order = host.addOrder();
        const int lot = host.addLot(order, 1);
        const int receiving = host.addReceiving(order, QDateTime(R01HostFixture::kDay.addDays(-1), QTime(18, 11)));
        host.addCorralItem(receiving, lot, R01HostFixture::kMacho, 12);
        host.addPermit(R01HostFixture::Permit(receiving, lot, 123456));
    }

    QStringList messages;
    int previews = 0;
    int previewPages = 0;

private:
    std::function<void(const QString&)> onMessage_;
    forms::MessagePresenter previousPresenter_;
    TCF_Preview7::ModalRunner previousRunner_;
};
