/* ASKNAME.C: asks at the console as a Turbo C program did, with gets, scanf,
   fflush(stdin) to drop the rest of the line, fgets and getchar up to Ctrl-Z; then
   getch for the screen to be seen. */
#include <conio.h>
#include <stdio.h>
#include <string.h>

int main(void)
{
    char name[40], town[40];
    int age, c, more = 0;

    printf("What is your name? ");
    gets(name);
    printf("Hello, %s!\n", name);
    printf("Your age? ");
    scanf("%d", &age);
    fflush(stdin);
    printf("Your town? ");
    fgets(town, sizeof town, stdin);
    town[strcspn(town, "\n")] = 0;
    printf("%s is %d in ten years, in %s.\n", name, age + 10, town);
    printf("More? ");
    while ((c = getchar()) != EOF)
        more++;
    printf("%d more\n", more);
    getch();
    return 0;
}
