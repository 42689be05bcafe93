#include "batch/run/BatchServices.h"

BatchServices::BatchServices(std::unique_ptr<FtpBackend> ftp)
    : ftp_(ftp ? std::move(ftp) : std::make_unique<NoFtpBackend>())
{
}
