// The table through which the main window reaches the windows above it.
#include "gui/main/windowservices.h"

WindowServices& windowServices()
{
    static WindowServices services;
    return services;
}
